/*
 * Runs the age keypad from button to verdict. A press goes through buttonDown() to press() or
 * back(), which change entry_, and refresh() then derives the age, the validity flag and the
 * colour and writes the display. Code that alters entry_ must end in refresh(), or userAge() and
 * correctValue() keep the old result. The art is made only once the element is on stage; until
 * then the same logic works without a display.
 */
#include "privacy/elements/PubAge9Btn.h"

#include "privacy/elements/PubPicBase.h"
#include "reel/PointerEvent.h"
#include "reel/TextField.h"

namespace privacy::elements {

using privacy::PropertyTable;
using privacy::Value;

PubAge9Btn::PubAge9Btn() {
    addEventListener(reel::Event::ADDED_TO_STAGE, reel::Listener::of(this, &PubAge9Btn::onStage));
}

PubAge9Btn::~PubAge9Btn() = default;

void PubAge9Btn::onStage(reel::Event& e) {
    // A later arrival on stage finds art_ set and builds nothing twice; a disposed element gets no
    // art.
    if (e.target() != this || art_ || disposed()) {
        return;
    }
    // In the constructor the virtual artName() and setUpButtons() would still resolve to this
    // class, so PubAge20Btn would get the wrong art and labels.
    art_ = PubPicBase::INS().art(artName());
    if (!art_) {
        return;
    }
    addChild(art_);
    setUpButtons();
    refresh();
}

void PubAge9Btn::setUpButtons() {
    for (int n = 9; n >= 0; --n) {
        auto b = art_->childByName("b" + std::to_string(n));
        if (!b) {
            return; // the set-up stops at the first missing button
        }
        setLabel(*b, std::to_string(n));
        hook(b);
    }
    if (auto bb = art_->childByName("bb")) {
        setLabel(*bb, "\xE2\x86\x90"); // ←
        hook(bb);
    }
}

void PubAge9Btn::hook(const std::shared_ptr<reel::DisplayObject>& button) {
    button->addEventListener(reel::PointerEvent::DOWN,
                             reel::Listener::of(this, &PubAge9Btn::buttonDown));
}

std::string PubAge9Btn::labelOf(reel::DisplayObject& button) {
    if (button.isContainer()) {
        if (auto t = static_cast<reel::Container&>(button).childAs<reel::TextField>("txt")) {
            return t->text();
        }
    }
    return {};
}

void PubAge9Btn::setLabel(reel::DisplayObject& button, const std::string& label) {
    if (button.isContainer()) {
        if (auto t = static_cast<reel::Container&>(button).childAs<reel::TextField>("txt")) {
            t->setText(label);
        }
    }
}

void PubAge9Btn::buttonDown(reel::Event& e) {
    // The current target is the hooked button itself, even when the press hit its inner text.
    auto* button = dynamic_cast<reel::DisplayObject*>(e.currentTarget());
    if (button == nullptr || disposed()) {
        return;
    }
    if (button->name() == "bb") {
        back();
    } else {
        // The visible label is the input, so what setUpButtons() writes decides what a press
        // enters.
        press(labelOf(*button));
    }
}

void PubAge9Btn::press(const std::string& label) {
    // A third digit is ignored until back() makes room, as is a button without a "txt" field,
    // whose label is empty.
    if (entry_.size() >= 2 || label.empty()) {
        return;
    }
    entry_ += label.substr(0, 1);
    refresh();
}

void PubAge9Btn::back() {
    if (!entry_.empty()) {
        entry_.pop_back();
    }
    refresh();
}

void PubAge9Btn::setAgeAdult(int age) {
    ageAdult_ = age;
    refresh();
}

std::string PubAge9Btn::shown() const {
    return entry_.empty() ? std::string() : entry_ + suffix_;
}

void PubAge9Btn::refresh() {
    double n = Value::parseNumber(entry_);
    // An empty entry counts as age 0 but stays in the normal colour. "0" is also age 0 and shows
    // red, while "07" is a valid 7.
    age_ = entry_.empty() ? 0 : Value::cutToInt(n);
    color_ = kShownColor;
    correct_ = 0;
    if (!entry_.empty()) {
        if (age_ < 1 || age_ > 99) {
            color_ = kWrongColor;
        } else {
            correct_ = 1;
        }
    }
    if (art_) {
        if (auto t = art_->childAs<reel::TextField>("txt_age")) {
            t->setText(shown());
            auto f = t->defaultFormat();
            f.color = color_;
            t->setDefaultFormat(f);
        }
    }
}

void PubAge9Btn::dispose() {
    PubEf::dispose();
    if (art_) {
        // The button listeners point at this element, so they go before the art is released; art_
        // is reset last because removeChild() needs it.
        art_->forEachDescendant([](reel::DisplayObject& o) { o.removeAllListeners(); });
        removeChild(*art_);
        art_.reset();
    }
}

const PropertyTable& PubAge9Btn::table() {
    using T = PropertyTable::Type;
    using P = PubAge9Btn;
    static const PropertyTable t = [] {
        // Built once, on the first call, on top of PubEf's table. The first three properties have
        // no setter and ageAdult has no getter.
        PropertyTable p(&PubEf::table());
        p.add<P>("correctValue", T::Int, [](P& e) { return Value(e.correctValue()); }, {});
        p.add<P>("userAge", T::Int, [](P& e) { return Value(e.userAge()); }, {});
        p.add<P>("yearUser", T::Int, [](P& e) { return Value(e.userAge()); }, {});
        p.add<P>("ageAdult", T::Int, {}, [](P& e, const Value& v) { e.setAgeAdult(v.toInt()); });
        return p;
    }();
    return t;
}

} // namespace privacy::elements
