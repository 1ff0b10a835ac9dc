#pragma once

#include "reel/Container.h"
#include "reel/RenderSupport.h"
#include "reel/Scheduler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace reel {

class Clip;

// The root of the display list: 1280 × 768 units, 30 ticks a second. It routes pointer, key and
// lifecycle input to objects and runs the tick:
//   1. input (delivered by the host through the pointer, key and lifecycle calls below),
//   2. timers, delays and intervals that are due, in due-time order,
//   3. ENTER_FRAME to every listener on the display list,
//   4. every playing clip advances one frame, parents before children, back to front.
// Rendering (step 5) is the host's.
class Stage : public Container {
public:
    static constexpr double kWidth = 1280;
    static constexpr double kHeight = 768;
    static constexpr int kFrameRate = 30;
    static constexpr double kTickMs = 1000.0 / kFrameRate;

    Stage();
    ~Stage() override;

    Scheduler& scheduler() { return scheduler_; }
    double now() const { return scheduler_.now(); }
    std::uint64_t tickCount() const { return ticks_; }

    // Steps 2 to 4 of a tick, with the clock at `nowMs`.
    void tick(double nowMs);

    // Pointer input in stage units. A press and release on the same object is a click.
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    Point pointer() const { return pointer_; }
    // The object pointer events would go to at a stage point (the stage when nothing else).
    DisplayObject* pointerTargetAt(Point p);

    // Key input; returns false when a listener prevented the default action.
    bool keyDown(const std::string& key);
    bool keyUp(const std::string& key);
    // ACTIVATE, DEACTIVATE or EXITING.
    void lifecycle(std::string_view type);

    // Follow the pointer. Any number of objects follow at once, each started and stopped by
    // itself. The object's origin goes on the pointer (lockOrigin), or keeps the offset from the
    // pointer it had when it started; `offset` gives that offset outright. Both are in the
    // object's parent's space, and so are `bounds`, which the origin is kept inside. Starting an
    // object that follows already replaces its settings.
    void startFollow(std::shared_ptr<DisplayObject> object, std::optional<Rect> bounds = {},
                     bool lockOrigin = true);
    void startFollow(std::shared_ptr<DisplayObject> object, Point offset,
                     std::optional<Rect> bounds = {});
    // Stops one follower; the others go on.
    void stopFollow(const DisplayObject& object);
    // Stops every follower.
    void stopFollow();
    bool isFollowing(const DisplayObject& object) const;
    // The follower started last, or nullptr.
    std::shared_ptr<DisplayObject> following() const;

    // Whether the host shows the system pointer.
    bool pointerVisible() const { return pointerVisible_; }
    void setPointerVisible(bool v) { pointerVisible_ = v; }
    // Whether the object under the pointer asks for the hand cursor (button mode).
    bool wantsHandCursor() const;

    // The renderer's side of hit tests (see RenderSupport); the host sets it.
    void setRenderSupport(std::shared_ptr<RenderSupport> r) { renderSupport_ = std::move(r); }
    RenderSupport* renderSupport() const { return renderSupport_.get(); }

    // Asks the host to draw the screen as soon as it can, not only at the end of the tick (a
    // drawing that follows the pointer, say). Harmless where every tick draws; the host calls
    // screenUpdated() whenever it has drawn.
    void requestScreenUpdate() { updateRequested_ = true; }
    bool screenUpdateRequested() const { return updateRequested_; }
    void screenUpdated() { updateRequested_ = false; }

    // Tells the host that `clip` is about to show frame `frame` (the next scene of a game), so
    // that a host that draws can make that frame's art ahead of need (hosts that draw nothing
    // drop the requests), and the render support its art's hit masks.
    struct Preparation {
        std::weak_ptr<const Clip> clip;
        int frame = 1;
    };
    void prepare(const std::shared_ptr<const Clip>& clip, int frame);
    std::vector<Preparation> takePreparations() { return std::exchange(preparations_, {}); }

    // Keeps an object the timeline removed alive until the input call or tick that removed it
    // returns, so a handler or script of the object may finish after its host moved on.
    void retire(std::shared_ptr<DisplayObject> object);

private:
    // Marks an input call or tick; when the outermost returns, retired objects are let go.
    class Entry {
    public:
        explicit Entry(Stage& s) : stage_(s) { ++stage_.depth_; }
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;

    private:
        Stage& stage_;
    };

    DisplayObject* findTarget(DisplayObject& o, Point p);
    void dispatchPointer(std::string_view type, DisplayObject* target, Point p);
    void updateOver(DisplayObject* target, Point p);
    void applyFollow();
    void broadcastEnterFrame();
    void collectEnterFrame(DisplayObject& o);
    void advanceClips(Container& c);

    Scheduler scheduler_;
    std::uint64_t ticks_ = 0;
    Point pointer_{};
    std::weak_ptr<DisplayObject> over_;
    std::weak_ptr<DisplayObject> pressed_;
    struct Follower {
        std::weak_ptr<DisplayObject> object;
        Point offset;
        std::optional<Rect> bounds;
    };
    std::vector<Follower> followers_;
    bool pointerVisible_ = true;
    std::vector<std::shared_ptr<DisplayObject>> enterFrameTargets_;
    std::vector<std::shared_ptr<DisplayObject>> retired_;
    int depth_ = 0;
    bool updateRequested_ = false;
    std::vector<Preparation> preparations_;
    std::shared_ptr<RenderSupport> renderSupport_;
};

} // namespace reel
