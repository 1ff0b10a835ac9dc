#include "reel/TextField.h"

namespace reel {

TextField::TextField(const TextSpec& spec)
    : box_(spec.box), format_(spec.format), multiline_(spec.multiline), wordWrap_(spec.wordWrap) {
    if (spec.html) {
        setHtmlText(spec.text);
    } else {
        setText(spec.text);
    }
}

void TextField::setText(std::string t) {
    text_ = std::move(t);
    html_.clear();
    isHtml_ = false;
    touch();
}

void TextField::setHtmlText(std::string h) {
    html_ = std::move(h);
    isHtml_ = true;
    touch();
}

void TextField::setDefaultFormat(const TextFormat& f) {
    format_ = f;
    touch();
}

void TextField::setMultiline(bool v) {
    multiline_ = v;
    touch();
}

void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    touch();
}

void TextField::setBox(const Rect& r) {
    box_ = r;
    touch();
}

} // namespace reel
