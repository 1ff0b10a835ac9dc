/*
 * Turns presses, drags and frame ticks into one year value. The pointer handlers choose a mode (a
 * button press also steps at once), tick() gathers travel for that mode in acc_, and moveBy()
 * applies a step to year_ and redraws. The art and its handlers are set up on arrival on the
 * stage; unhook() takes off the frame and stage listeners on removal, disposal and destruction.
 */
#include "privacy/elements/PubScroll.h"

#include "privacy/elements/PubPicBase.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "reel/TextField.h"

#include <algorithm>
#include <chrono>

namespace privacy::elements {

using privacy::PropertyTable;
using privacy::Value;

int PubScroll::currentYear() {
    using namespace std::chrono;
    // The date is taken in UTC, so around New Year it can differ from the year on the device's
    // local clock.
    year_month_day today{floor<days>(system_clock::now())};
    return static_cast<int>(today.year());
}

PubScroll::PubScroll() {
    lastYear_ = currentYear();
    year_ = lastYear_ - 18;
    addEventListener(reel::Event::ADDED_TO_STAGE, reel::Listener::of(this, &PubScroll::onStage));
    addEventListener(reel::Event::REMOVED_FROM_STAGE,
                     reel::Listener::of(this, &PubScroll::offStage));
}

PubScroll::~PubScroll() {
    unhook();
}

// May run repeatedly: stage_ is cleared on the first pass and skipped afterwards. The stage's
// listener is bound to this object, so it must go before the object does.
void PubScroll::unhook() {
    removeEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &PubScroll::tick));
    if (stage_ != nullptr) {
        stage_->removeEventListener(reel::PointerEvent::UP,
                                    reel::Listener::of(this, &PubScroll::up));
        stage_ = nullptr;
    }
}

void PubScroll::onStage(reel::Event& e) {
    // Notices about other objects are ignored, and the art is neither set up twice nor after
    // disposal.
    if (e.target() != this || art_ || disposed()) {
        return;
    }
    art_ = PubPicBase::INS().art("McScroll");
    if (!art_) {
        return;
    }
    addChild(art_);
    txt_ = art_->childAs<reel::TextField>("txt");
    stage_ = stage();
    addEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &PubScroll::tick));
    addEventListener(reel::PointerEvent::DOWN, reel::Listener::of(this, &PubScroll::down));
    // The release is heard on the stage, so letting go outside the wheel still ends a hold or a
    // drag.
    stage_->addEventListener(reel::PointerEvent::UP, reel::Listener::of(this, &PubScroll::up));
    if (auto b = art_->childByName("btnUp")) {
        b->addEventListener(reel::PointerEvent::DOWN,
                            reel::Listener::of(this, &PubScroll::upPressed));
    }
    if (auto b = art_->childByName("btnDown")) {
        b->addEventListener(reel::PointerEvent::DOWN,
                            reel::Listener::of(this, &PubScroll::downPressed));
    }
    // Read again on arrival, as the year may have turned since construction.
    lastYear_ = currentYear();
    year_ = lastYear_ - 18;
    first_ = true;
    draw();
}

void PubScroll::offStage(reel::Event& e) {
    if (e.target() == this) {
        unhook();
    }
}

void PubScroll::dispose() {
    PubEf::dispose();
    unhook();
    removeEventListener(reel::PointerEvent::DOWN, reel::Listener::of(this, &PubScroll::down));
    if (art_) {
        for (const char* n : {"btnUp", "btnDown"}) {
            if (auto b = art_->childByName(n)) {
                b->removeAllListeners();
            }
        }
        removeChild(*art_);
        art_.reset();
    }
}

void PubScroll::upPressed(reel::Event&) {
    mode_ = Mode::HoldingUp;
    moveBy(-1);
}

void PubScroll::downPressed(reel::Event&) {
    mode_ = Mode::HoldingDown;
    moveBy(1);
}

void PubScroll::down(reel::Event&) {
    // A holding mode already chosen by a button's handler is kept, so the same press does not also
    // start a drag.
    if (mode_ != Mode::Released || stage_ == nullptr) {
        return;
    }
    mode_ = Mode::Dragging;
    acc_ = 0;
    refY_ = stage_->pointer().y;
}

void PubScroll::up(reel::Event&) {
    mode_ = Mode::Released;
}

void PubScroll::tick(reel::Event&) {
    double y = stage_ != nullptr ? stage_->pointer().y : refY_;
    switch (mode_) {
    case Mode::Released:
        return;
    case Mode::Dragging:
        // The offset is added on each tick, not once: a pointer resting 5 above refY_ gives 5, 10,
        // 15, 20, 25, and the fifth tick steps. refY_ then moves to the pointer.
        acc_ += refY_ - y;
        break;
    case Mode::HoldingDown:
        acc_ -= 3;
        break;
    case Mode::HoldingUp:
        acc_ += 3;
        break;
    }
    // The limits are strict: a hold adds 3 a tick, stands at 21 after seven and passes with 24 on
    // the eighth.
    if (acc_ > 21) {
        acc_ = 0;
        refY_ = y;
        moveBy(-1);
    } else if (acc_ < -21) {
        acc_ = 0;
        refY_ = y;
        moveBy(1);
    }
}

void PubScroll::moveBy(int shift) {
    if (!moved_ && shift == -1) {
        shift = 0; // the first step up only brings the shown year into the middle
    }
    moved_ = true;
    first_ = false;
    year_ = std::min(lastYear_, year_ + shift);
    draw();
}

void PubScroll::setAgeAdult(int age) {
    // Kept to a human range so that no year arithmetic can overflow.
    year_ = lastYear_ - std::clamp(age, -1000, 1000);
    first_ = true;
    draw();
}

// For year_ 2006 the untouched wheel reads 2006, ---, 2007; a first step up then gives 2005, 2006,
// 2007. At lastYear_ the third line is empty.
std::string PubScroll::lines() const {
    if (first_) {
        return std::to_string(year_) + "\n---\n" + std::to_string(year_ + 1);
    }
    std::string third = year_ + 1 > lastYear_ ? "" : std::to_string(year_ + 1);
    return std::to_string(year_ - 1) + "\n" + std::to_string(year_) + "\n" + third;
}

void PubScroll::draw() {
    if (txt_) {
        txt_->setText(lines());
    }
}

const PropertyTable& PubScroll::table() {
    using T = PropertyTable::Type;
    using P = PubScroll;
    static const PropertyTable t = [] {
        PropertyTable p(&PubEf::table());
        p.add<P>("yearUser", T::Int, [](P& e) { return Value(e.yearUser()); }, {});
        p.add<P>("yearMoved", T::Bool, [](P& e) { return Value(e.yearMoved()); }, {});
        p.add<P>("userAge", T::Int, [](P& e) { return Value(e.userAge()); }, {});
        p.add<P>("ageAdult", T::Int, {}, [](P& e, const Value& v) { e.setAgeAdult(v.toInt()); });
        return p;
    }();
    return t;
}

} // namespace privacy::elements
