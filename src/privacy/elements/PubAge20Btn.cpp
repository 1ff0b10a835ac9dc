/*
 * Builds the keypad with one button per age. A press replaces the entry instead of extending it,
 * then leaves the verdict and display to the inherited refresh().
 */
#include "privacy/elements/PubAge20Btn.h"

namespace privacy::elements {

void PubAge20Btn::setUpButtons() {
    for (int n = 19; n >= 0; --n) {
        auto b = art_->childByName("b" + std::to_string(n));
        if (!b) {
            // A missing button is skipped and the rest are still set up.
            continue;
        }
        std::string label = std::to_string(19 - n);
        if (label == "18") {
            label += "+";
        }
        setLabel(*b, label);
        hook(b);
    }
    if (auto bb = art_->childByName("bb")) {
        setLabel(*bb, "\xE2\x86\x90"); // ←
        hook(bb);
    }
}

void PubAge20Btn::press(const std::string& label) {
    // "18+" is cut to "18", while "7" stays "7".
    entry_ = label.substr(0, 2);
    if (!entry_.empty() && entry_.back() == '+') {
        entry_.pop_back();
    }
    suffix_ = entry_ == "18" ? "+" : "";
    refresh();
}

void PubAge20Btn::back() {
    entry_.clear();
    suffix_.clear();
    refresh();
}

} // namespace privacy::elements
