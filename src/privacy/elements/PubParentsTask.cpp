/*
 * Sets a small sum, spreads its answer among random numbers on the buttons and judges the one
 * pressed. makeTask() chooses the numbers, stores `result` and fills the art; artDown() turns a
 * press into a number and answer() compares it with `result`, moving `state` on. A wrong answer
 * with tries left leads back to makeTask(). Each text or button that the art lacks is skipped, so
 * the sum and its judging work even with no art.
 */
#include "privacy/elements/PubParentsTask.h"

#include "privacy/elements/PubPicBase.h"
#include "reel/PointerEvent.h"
#include "reel/TextField.h"

#include <limits>

namespace privacy::elements {

using privacy::PropertyTable;
using privacy::Value;

namespace {
std::shared_ptr<reel::TextField> text(const std::shared_ptr<reel::Clip>& art, const char* name) {
    return art ? art->childAs<reel::TextField>(name) : nullptr;
}
std::shared_ptr<reel::TextField> buttonText(const reel::DisplayObject& b) {
    return b.isContainer() ? static_cast<const reel::Container&>(b).childAs<reel::TextField>("txt")
                           : nullptr;
}
} // namespace

PubParentsTask::PubParentsTask() {
    art_ = PubPicBase::INS().art("McParentsTask");
    if (art_) {
        addChild(art_);
        if (auto w = text(art_, "txt_wrong")) {
            w->setVisible(false);
        }
        // One listener on the whole art serves all the buttons; artDown() finds out which one was
        // hit.
        art_->addEventListener(reel::PointerEvent::DOWN,
                               reel::Listener::of(this, &PubParentsTask::artDown));
    }
    makeTask();
}

void PubParentsTask::dispose() {
    PubEf::dispose();
    if (art_) {
        art_->removeEventListener(reel::PointerEvent::DOWN,
                                  reel::Listener::of(this, &PubParentsTask::artDown));
    }
}

int PubParentsTask::random(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

void PubParentsTask::setVersion(int v) {
    // Changing the version replaces the task at once but leaves `state` and `errorK` as they are.
    version_ = v;
    makeTask();
}

void PubParentsTask::makeTask() {
    std::string task, x;
    double gap = 35;
    int low = 0;
    if (version_ == 2) {
        // X is drawn first and l from X up to X + 38, so the difference is 0 to 38 and l is at
        // most 98. With r = 25 and l = 40 the task reads "40 - X = 15".
        int r = random(11, 60);
        int l = random(r, r + 38);
        result = r;
        task = std::to_string(l) + " - X = " + std::to_string(l - r);
        x = "X=?";
        gap = 70;
        // Wrong choices start at 11 like X itself, so a smaller number cannot give itself away.
        low = 11;
    } else {
        int a = random(1, 9);
        int b = random(1, 9);
        result = a * b;
        task = std::to_string(a) + " x " + std::to_string(b) + " = ";
    }
    auto taskText = text(art_, "txt_task");
    auto xText = text(art_, "txt_X");
    if (taskText) {
        taskText->setText(task);
    }
    if (xText) {
        xText->setText(x);
        if (taskText) {
            // Measured from txt_X, which stays put, so repeated tasks do not make the text drift.
            taskText->setY(xText->y() - gap);
        }
    }
    // Every button first gets a random number, then one is overwritten with the result, so a
    // complete set of buttons always holds the answer. A random number may equal it too, and
    // pressing that button counts as right, since only numbers are compared.
    for (int i = 0; i < 6; ++i) {
        if (auto b = art_ ? art_->childByName("b" + std::to_string(i)) : nullptr) {
            if (auto t = buttonText(*b)) {
                t->setText(std::to_string(random(low, 99)));
            }
        }
    }
    if (auto b = art_ ? art_->childByName("b" + std::to_string(random(0, 5))) : nullptr) {
        if (auto t = buttonText(*b)) {
            t->setText(std::to_string(result));
        }
    }
}

std::vector<int> PubParentsTask::choices() const {
    std::vector<int> out;
    for (int i = 0; i < 6; ++i) {
        if (auto b = art_ ? art_->childByName("b" + std::to_string(i)) : nullptr) {
            if (auto t = buttonText(*b)) {
                // Missing buttons add no entry, so the list can be shorter than six.
                out.push_back(Value::cutToInt(Value::parseNumber(t->text())));
            }
        }
    }
    return out;
}

void PubParentsTask::artDown(reel::Event& e) {
    // The answer button is the clip with a text "txt" that holds what was hit.
    for (auto* o = dynamic_cast<reel::DisplayObject*>(e.target()); o != nullptr && o != art_.get();
         o = o->parent()) {
        // The hit object may be the text field itself; the walk goes up through the parents and
        // ends at the art, so a press between buttons is no answer.
        if (!o->isClip()) {
            continue;
        }
        if (auto t = buttonText(*o)) {
            // A text that is not a number becomes 0, which never matches: results are at least 1.
            answer(Value::cutToInt(Value::parseNumber(t->text())));
            return;
        }
    }
}

void PubParentsTask::answer(int shown) {
    if (shown == result) {
        state = 1;
        return;
    }
    // Scripts can set errorK to any int, and stepping past the maximum would be signed overflow.
    if (errorK < std::numeric_limits<int>::max()) {
        ++errorK;
    }
    // With errorMax 2 the first wrong answer gives state 2 and a new task, the second gives state
    // 3 and keeps the task.
    if (errorK < errorMax) {
        state = 2;
        if (auto w = text(art_, "txt_wrong")) {
            w->setVisible(true);
        }
        makeTask();
    } else {
        state = 3;
    }
}

const PropertyTable& PubParentsTask::table() {
    using T = PropertyTable::Type;
    using P = PubParentsTask;
    static const PropertyTable t = [] {
        PropertyTable p(&PubEf::table());
        // Scripts can read the state and result but not set them; the error count and its limit
        // are open to both.
        p.add<P>("state", T::Int, [](P& e) { return Value(e.state); }, {});
        p.add<P>("result", T::Int, [](P& e) { return Value(e.result); }, {});
        p.add<P>(
            "errorK", T::Int, [](P& e) { return Value(e.errorK); },
            [](P& e, const Value& v) { e.errorK = v.toInt(); });
        p.add<P>(
            "errorMax", T::Int, [](P& e) { return Value(e.errorMax); },
            [](P& e, const Value& v) { e.errorMax = v.toInt(); });
        p.add<P>(
            "version", T::Int, [](P& e) { return Value(e.version()); },
            [](P& e, const Value& v) { e.setVersion(v.toInt()); });
        return p;
    }();
    return t;
}

} // namespace privacy::elements
