/*
 * Lets the player pick an item per category and keeps the numbers in DataVo under "index1" to
 * "index4". Category and page clicks move the chooser and call refreshItems(), which rebinds the
 * item clicks; an item click stores its digit and refreshes that category's preview. controls_
 * holds the fixed buttons for the whole step, items_ the clicks of the current page. category_,
 * visited_, paged_ and picked_ steer ownGesture(), which works through what is left to do.
 */
#include "steps/GameStep9.h"

#include "framework/MessageBus.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "steps/DataVo.h"
#include "steps/MusicController.h"
#include "steps/VariantFrame.h"

namespace steps {

namespace {
void tan() {
    MusicController::getInstance().play("Tan", 1);
}
// Gives 0 for a name without a final digit, which the callers treat as no number: "btn3" gives 3,
// "btnLeft" gives 0.
int lastDigit(const std::string& name) {
    return !name.empty() && name.back() >= '0' && name.back() <= '9' ? name.back() - '0' : 0;
}
} // namespace

GameStep9::~GameStep9() {
    dispose();
}

std::shared_ptr<reel::Clip> GameStep9::leftMC() const {
    auto s = scene();
    return s ? s->childAs<reel::Clip>("leftMC") : nullptr;
}

std::shared_ptr<reel::Clip> GameStep9::source(int n) const {
    auto left = leftMC();
    return left ? left->childAs<reel::Clip>("sourceMC_" + std::to_string(n)) : nullptr;
}

std::shared_ptr<reel::Clip> GameStep9::preview(reel::Clip& scene, int n) {
    auto right = scene.childAs<reel::Clip>("rightMC");
    auto target = right ? right->childAs<reel::Clip>("tar_mc_" + std::to_string(n)) : nullptr;
    if (target && n == 3) {
        target = target->childAs<reel::Clip>("mc");
    }
    return target;
}

void GameStep9::listen(const std::shared_ptr<reel::DisplayObject>& button,
                       void (GameStep9::*fn)(reel::Event&)) {
    if (!button) {
        return;
    }
    // The cast to Container rests on this check; other objects get the click listener without
    // button mode.
    if (button->isContainer()) {
        static_cast<reel::Container&>(*button).setButtonMode(true);
    }
    controls_.addListener(button, std::string(reel::PointerEvent::CLICK),
                          reel::Listener::of(this, fn));
}

void GameStep9::play(reel::Clip& main) {
    if (!begin(main)) {
        return;
    }
    auto left = leftMC();
    if (!left) {
        platform::Log::line("[GameStep9] the scene has no leftMC; the skip button is the way on");
    }
    category_ = 1;
    // The first category is open from the start without a button click, so it counts as visited.
    visited_[1] = true;
    if (left) {
        left->gotoAndStop(1);
    }
    for (int n = 1; n <= kCategories; ++n) {
        DataVo::set(indexKey(n), 1);
    }
    // Overrides the 1 just set, so the start matches kReset: 1, 1, 7, 1.
    DataVo::set(indexKey(3), 7);
    for (int n = 1; left && n <= kCategories; ++n) {
        listen(left->childByName("btn" + std::to_string(n)), &GameStep9::onCategory);
    }
    if (left) {
        listen(left->childByName("btnLeft"), &GameStep9::onLeft);
        listen(left->childByName("btnRight"), &GameStep9::onRight);
    }
    listen(main.childByName("btn_reset"), &GameStep9::onReset);
    listen(main.childByName("btn_show"), &GameStep9::onShow);
    if (auto first = source(1)) {
        first->gotoAndStop(1);
    }
    for (int n = 1; n <= kCategories; ++n) {
        refreshTarget(n);
    }
    refreshItems();
}

void GameStep9::dispose() {
    items_.removeAllListener();
    controls_.removeAllListener();
}

void GameStep9::refreshTarget(int n) {
    auto s = scene();
    auto target = s ? preview(*s, n) : nullptr;
    if (!target) {
        return;
    }
    VariantFrame::show(*target, DataVo::get(indexKey(n)).value_or(1), indexKey(n));
}

void GameStep9::refreshItems() {
    // The earlier page's clicks go first, so an item is listed once and items of another page no
    // longer answer.
    items_.removeAllListener();
    auto src = source(category_);
    if (!src) {
        return;
    }
    for (const auto& child : src->children()) {
        if (!child->isClip() || child->name().rfind("mc_", 0) != 0) {
            continue;
        }
        static_cast<reel::Clip&>(*child).setButtonMode(true);
        items_.addListener(child, std::string(reel::PointerEvent::CLICK),
                           reel::Listener::of(this, &GameStep9::onItem));
    }
}

void GameStep9::onCategory(reel::Event& e) {
    auto* button = dynamic_cast<reel::DisplayObject*>(e.currentTarget());
    int n = button != nullptr ? lastDigit(button->name()) : 0;
    if (n < 1 || n > kCategories) {
        return;
    }
    category_ = n;
    visited_[static_cast<std::size_t>(n)] = true;
    // The chooser moves to frame n before source(n) is looked up; the source then opens at its
    // first page.
    if (auto left = leftMC()) {
        left->gotoAndStop(n);
    }
    if (auto src = source(n)) {
        src->gotoAndStop(1);
    }
    tan();
    refreshItems();
}

void GameStep9::turn(int by) {
    if (auto src = source(category_)) {
        // At least 1, since a modulo by zero is undefined.
        int pages = std::max(1, src->totalFrames());
        // Pages count from 1, so the sum is done from 0 and wraps; adding pages keeps it from
        // going negative. With 3 pages, left from 1 gives (0 - 1 + 3) % 3 + 1 = 3, and right from
        // 3 gives (2 + 1 + 3) % 3 + 1 = 1.
        int page = (src->currentFrame() - 1 + by + pages) % pages + 1;
        src->gotoAndStop(page);
    }
    paged_[static_cast<std::size_t>(category_)] = true;
    tan();
    refreshItems();
}

void GameStep9::onLeft(reel::Event&) {
    turn(-1);
}

void GameStep9::onRight(reel::Event&) {
    turn(1);
}

void GameStep9::onItem(reel::Event& e) {
    auto* item = dynamic_cast<reel::DisplayObject*>(e.currentTarget());
    int value = item ? lastDigit(item->name()) : 0;
    // A final 0 counts as no item, so "mc_10" would be ignored.
    if (value == 0) {
        return;
    }
    DataVo::set(indexKey(category_), value);
    picked_[static_cast<std::size_t>(category_)] = true;
    refreshTarget(category_);
    tan();
}

void GameStep9::onReset(reel::Event&) {
    for (int n = 1; n <= kCategories; ++n) {
        // kReset counts from 0: category 3 reads entry 2, which is 7. The marks in picked_ stay.
        DataVo::set(indexKey(n), kReset[static_cast<std::size_t>(n - 1)]);
        refreshTarget(n);
    }
    tan();
}

void GameStep9::onShow(reel::Event&) {
    shown_ = true;
    framework::MessageBus::instance().send(framework::Message::NEXT_GAME);
}

std::optional<framework::Gesture> GameStep9::ownGesture() const {
    auto left = leftMC();
    // A chooser not shown yet (still coming in) is waited for: its buttons have no place yet.
    if (shown_ || !left || !centreOf(left.get())) {
        return std::nullopt;
    }
    // Every category in turn: its button, one page on, one item; then the show button.
    for (int n = 1; n <= kCategories; ++n) {
        auto at = static_cast<std::size_t>(n);
        // Skips a category with a pick, and one that was visited and left without a pick, so the
        // walk does not go back.
        if (picked_[at] || (visited_[at] && category_ != n)) {
            continue;
        }
        if (category_ != n) {
            if (auto p = centreOf(left->childByName("btn" + std::to_string(n)).get())) {
                return framework::Gesture::tap(*p);
            }
            continue;
        }
        auto src = source(n);
        if (!paged_[at] && src && src->totalFrames() > 1) {
            if (auto p = centreOf(left->childByName("btnRight").get())) {
                return framework::Gesture::tap(*p);
            }
        }
        // Takes the first item with a centre; with none, the loop goes on to the next category.
        for (std::size_t i = 0; src && i < src->numChildren(); ++i) {
            auto child = src->childAt(i);
            if (child->name().rfind("mc_", 0) == 0) {
                if (auto p = centreOf(child.get())) {
                    return framework::Gesture::tap(*p);
                }
            }
        }
    }
    // Reached when no category yields a tap.
    if (auto m = main()) {
        if (auto p = centreOf(m->childByName("btn_show").get())) {
            return framework::Gesture::tap(*p);
        }
    }
    return std::nullopt;
}

} // namespace steps
