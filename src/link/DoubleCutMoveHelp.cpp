/*
 * Judges whether the pointer passes over a row of numbered segments in order. setData() collects
 * and sorts the segments and listens for stage moves; onMove() finds what the pointer is over and
 * moveOver() compares its number with the expected one. `current_` is the segment last reached and
 * `next_` the one due, both -1 while idle. Reaching the end of the row runs finishHandler(), which
 * leaves the listener in place until dispose() is called.
 */
#include "link/DoubleCutMoveHelp.h"

#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/PointerEvent.h"
#include "reel/Stage.h"
#include "steps/MusicController.h"

#include <algorithm>
#include <charconv>

namespace links {

// The listener points to this object, so it has to come off before the object goes.
DoubleCutMoveHelp::~DoubleCutMoveHelp() {
    if (auto stage = stage_.lock(); stage && listening_) {
        stage->removeEventListener(reel::PointerEvent::MOVE,
                                   reel::Listener::of(this, &DoubleCutMoveHelp::onMove));
    }
}

// The whole rest of the name must be a number: "mc_12" gives 12, while "mc_12a" and a bare "mc_"
// give 0.
int DoubleCutMoveHelp::numberOf(const std::string& name) {
    if (name.size() <= 3) {
        return 0;
    }
    int n = 0;
    const char* begin = name.data() + 3;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(begin, end, n);
    return ec == std::errc{} && ptr == end ? n : 0;
}

void DoubleCutMoveHelp::setData(reel::Container& traced, EndFunction end) {
    end_ = std::move(end);
    names_.clear();
    std::vector<std::pair<int, std::string>> segments;
    for (const auto& child : traced.children()) {
        if (child->name().find("mc_") == std::string::npos) {
            continue;
        }
        child->setAlpha(0);
        segments.emplace_back(numberOf(child->name()), child->name());
    }
    // A stable sort keeps segments with equal numbers in child order, so the duplicate check below
    // keeps the earlier child.
    std::stable_sort(segments.begin(), segments.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    numbers_.clear();
    for (const auto& [n, name] : segments) {
        if (!numbers_.empty() && numbers_.back() == n) {
            platform::Log::line("[trace] two segments numbered ", n, " in ", traced.name(),
                                "; the first counts");
            continue;
        }
        // Numbers 1, 2, 5 log a jump from 2 to 5 and all three stay in the row; step() later leads
        // from 2 straight to 5.
        if (!numbers_.empty() && n != numbers_.back() + 1) {
            platform::Log::line("[trace] segments of ", traced.name(), " jump from ",
                                numbers_.back(), " to ", n,
                                "; the trace goes on from one to the other");
        }
        // Both lists grow together, so an index means the same segment in `numbers_` and `names_`.
        numbers_.push_back(n);
        names_.push_back(name);
    }
    if (names_.empty()) {
        platform::Log::line("[trace] ", traced.name(), " has no segments; nothing to trace");
    }
    current_ = next_ = -1;
    auto* parent = traced.parent();
    host_ = parent != nullptr && parent->isClip()
                ? std::static_pointer_cast<reel::Clip>(parent->self())
                : std::shared_ptr<reel::Clip>();
    traced_ = std::static_pointer_cast<reel::Container>(traced.self());
    auto* stage = traced.stage();
    if (stage == nullptr) {
        platform::Log::line("[trace] ", traced.name(), " is not on the stage");
        return;
    }
    // When the traced component now stands on another stage, the old stage must stop calling this
    // object.
    if (auto old = stage_.lock(); old && listening_ && old.get() != stage) {
        old->removeEventListener(reel::PointerEvent::MOVE,
                                 reel::Listener::of(this, &DoubleCutMoveHelp::onMove));
    }
    stage_ = stage->self();
    stage->addEventListener(reel::PointerEvent::MOVE,
                            reel::Listener::of(this, &DoubleCutMoveHelp::onMove));
    listening_ = true;
    handWaits_ = false;
    if (auto h = hand()) {
        h->setMouseEnabled(false);
        if (h->isContainer()) {
            static_cast<reel::Container&>(*h).setMouseChildren(false);
        }
        // Until the child touches, the hand waits where the scene put it rather than jumping to
        // wherever the pointer was last: it follows from the first pointer move on.
        handWaits_ = true;
    }
}

std::shared_ptr<reel::DisplayObject> DoubleCutMoveHelp::hand() const {
    auto host = host_.lock();
    return host && !handName_.empty() ? host->childByName(handName_) : nullptr;
}

void DoubleCutMoveHelp::onMove(reel::Event& e) {
    if (handWaits_) {
        handWaits_ = false;
        auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock());
        if (auto h = hand(); h && stage) {
            stage->startFollow(h);
        }
    }
    auto* target = dynamic_cast<reel::DisplayObject*>(e.target());
    auto traced = traced_.lock();
    if (traced && target == traced.get()) {
        // Segments drawn as plain content (target areas, shapes) are no pointer targets of their
        // own: a hit on them is a hit on the traced component. Find the one under the pointer.
        reel::Point p = static_cast<reel::PointerEvent&>(e).stagePoint();
        const auto& children = traced->children();
        // Children are walked from last to first because later ones are drawn on top, so the
        // uppermost segment wins where two overlap. Containers are passed over here.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const auto& child = *it;
            if (!child->isContainer() && child->name().find("mc_") != std::string::npos &&
                child->hitTestPoint(p, true)) {
                target = child.get();
                break;
            }
        }
    }
    moveOver(target);
}

// Neighbour of a number in the row: with 1, 2, 5, going up from 2 gives 5 and going down from 5
// gives 2. Past either end, or for a number not in the row, it is simply one more or one less, so
// going up from 5 gives 6, which no segment has.
int DoubleCutMoveHelp::step(int number, bool up) const {
    auto it = std::lower_bound(numbers_.begin(), numbers_.end(), number);
    if (it == numbers_.end() || *it != number) {
        return up ? number + 1 : number - 1;
    }
    if (up) {
        return it + 1 == numbers_.end() ? number + 1 : *(it + 1);
    }
    return it == numbers_.begin() ? number - 1 : *(it - 1);
}

void DoubleCutMoveHelp::moveOver(const reel::DisplayObject* under) {
    auto traced = traced_.lock();
    if (!traced || numbers_.empty()) {
        return;
    }
    // The segment is the child of the traced component that holds what the pointer is over.
    const reel::DisplayObject* segment = under;
    // Climbs from the object hit, so a shape nested in `mc_3` counts as `mc_3`. The traced
    // component itself, or anything outside it, climbs to nullptr and is ignored.
    while (segment != nullptr && segment->parent() != traced.get()) {
        segment = segment->parent();
    }
    if (segment == nullptr || segment->name().find("mc_") == std::string::npos) {
        return;
    }
    const std::string& name = segment->name();
    // An idle trace picks its direction from this first touch. In double-line mode over 1, 2, 3,
    // touching 1 runs up, while any other segment sets the direction down with 3 due. So touching
    // 3 starts the trace, and touching 2 fails the check below and leaves it idle.
    if (next_ == -1) {
        if (doubleLine_) {
            ascending_ = name == names_.front();
        } else if (!lockDir_) {
            ascending_ = true;
        }
        next_ = ascending_ ? numbers_.front() : numbers_.back();
    }
    int n = numberOf(name);
    // Many moves land on the same segment; they must not break the trace. This also keeps a
    // finished trace from finishing again while the pointer rests on its last segment.
    if (n == current_) {
        return;
    }
    // The segment that breaks the trace does not start a new one itself; the next move over a
    // segment does.
    if (n != next_) {
        current_ = next_ = -1;
        return;
    }
    current_ = next_;
    next_ = step(current_, ascending_);
    // The end is the highest number going up and the lowest going down. In a row of one segment
    // the first touch already completes the trace.
    if ((ascending_ && current_ == numbers_.back()) ||
        (!ascending_ && current_ <= numbers_.front())) {
        finishHandler();
    }
}

void DoubleCutMoveHelp::finishHandler() {
    if (!soundName_.empty()) {
        steps::MusicController::getInstance().play(soundName_, 1);
    }
    if (end_) {
        auto end = end_; // the end function may set up a new trace
        end();
    } else if (auto host = host_.lock()) {
        host->play();
    }
}

// Needs `host_` and the hand name to find the hand again, as no pointer to it is kept. The pointer
// is shown even when there is no hand.
void DoubleCutMoveHelp::removeHandler() {
    auto stage = std::static_pointer_cast<reel::Stage>(stage_.lock());
    if (!stage) {
        return;
    }
    auto h = hand();
    if (h) {
        stage->stopFollow(*h);
    }
    stage->setPointerVisible(true);
}

void DoubleCutMoveHelp::dispose(bool stopSound) {
    if (auto stage = stage_.lock(); stage && listening_) {
        stage->removeEventListener(reel::PointerEvent::MOVE,
                                   reel::Listener::of(this, &DoubleCutMoveHelp::onMove));
    }
    listening_ = false;
    // Cleared so that no waiting hand is left to be picked up once the trace is off.
    handWaits_ = false;
    if (stopSound && !soundName_.empty()) {
        steps::MusicController::getInstance().stop(soundName_);
    }
    removeHandler();
}

// Segments are looked up by name each time, and one that is no longer a child is left out.
std::vector<reel::Point> DoubleCutMoveHelp::tracePoints() const {
    std::vector<reel::Point> points;
    auto traced = traced_.lock();
    if (!traced) {
        return points;
    }
    for (const auto& name : names_) {
        if (auto seg = traced->childByName(name)) {
            reel::Rect b = seg->bounds(nullptr);
            points.push_back({b.x + b.width / 2, b.y + b.height / 2});
        }
    }
    // In double-line mode either end may start, so the ascending order serves. Otherwise the order
    // is reversed only when the lock holds a descending direction, because an unlocked trace is
    // set to ascend at its first touch.
    bool down = doubleLine_ ? false : !ascending_ && lockDir_;
    if (down) {
        std::reverse(points.begin(), points.end());
    }
    return points;
}

} // namespace links
