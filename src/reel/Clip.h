#pragma once

#include "reel/Container.h"
#include "reel/Symbol.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reel {

class Library;

// A container with a timeline: frames 1..N, labels, play and stop, and a script per frame.
//
// Timeline rules:
//  - A placement spans a run of frames. Moving within the span keeps the same instance with its
//    state; leaving the span removes it; entering another span creates a new instance. Children
//    added by code are never removed by the timeline.
//  - Once code sets a property of a timeline instance (position, scale, rotation, alpha,
//    visibility, colour), the timeline stops driving that property on that instance.
//  - A new instance is created, its first frame built, its class attached (attached()), then
//    added to its parent: ADDED, ADDED_TO_STAGE when the parent is on the stage, then its
//    frame-1 script.
//  - A frame is placed whole: every new instance of it is in its final child order before any
//    of them hears of it; then the notices above run, back to front.
//  - An instance the timeline removes stays alive until the input call or tick that removed it
//    returns (see Stage::retire).
//  - A goto from code applies at once: when it returns, the new frame's children are in place,
//    removed ones have had REMOVED_FROM_STAGE, and the new frame's script has run. A goto issued
//    by a frame script of the same clip runs the new frame's script when that script returns.
class Clip : public Container {
public:
    Clip();
    ~Clip() override;

    int currentFrame() const { return current_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }
    // The label of the current frame, or of the nearest labelled frame before it; "" if none.
    std::string currentLabel() const;
    // The label of exactly the current frame, or "".
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& labels() const;
    // The frame of a label, or 0.
    int frameOf(std::string_view label) const;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void nextFrame(); // and stop
    void prevFrame(); // and stop
    // Whether playing goes from the last frame back to frame 1 (true) or stops there.
    bool loops() const { return loop_; }
    void setLoop(bool v) { loop_ = v; }

    // The script of a frame slot (slot = frame − 1); an empty function removes it.
    void addFrameScript(int slot, std::function<void()> script);

    // Observers of frame entry: called with the frame number each time the clip enters a frame
    // (a goto or a tick), after the frame's own script. They live as long as the clip, or until
    // removed by the returned id.
    int addFrameObserver(std::function<void(int frame)> observer);
    void removeFrameObserver(int id);

    const Symbol* symbol() const { return symbol_.get(); }
    // The library this clip was made from (nullptr for a plain clip made by code).
    const Library* library() const { return library_; }

    // Binds a timeline and builds its first frame. Done by the library when it makes a clip.
    void bind(std::shared_ptr<const Symbol> symbol, const Library* library, int startFrame = 1);
    // One tick of the timeline: to the next frame, or frame 1 after the last, when playing.
    void advance();
    // True until the clip's first tick has passed it by; a new clip shows its first frame once.
    bool takeFresh() {
        bool f = fresh_;
        fresh_ = false;
        return f;
    }

protected:
    // Bound classes override this to find their named children and add frame scripts. It runs
    // once the first frame is built, before the clip joins its parent.
    virtual void attached() {}
    void joinedParent() override;

private:
    struct Slot {
        const Placement* span = nullptr;
        std::shared_ptr<DisplayObject> object;
        std::weak_ptr<DisplayObject> mask; // the mask the timeline set on it
    };

    void go(int frame, bool play);
    void enterFrame(int frame);
    void buildFrame(int frame);
    void runScript();
    void notifyObservers();
    void applyMasks();

    std::shared_ptr<const Symbol> symbol_;
    const Library* library_ = nullptr;
    std::vector<Slot> slots_; // one per layer
    std::vector<std::function<void()>> scripts_;
    std::vector<std::pair<int, std::function<void(int)>>> observers_;
    int nextObserver_ = 0;
    int current_ = 1;
    bool playing_ = true;
    bool loop_ = true;
    bool fresh_ = true;
    bool firstScriptPending_ = false;
    bool inScript_ = false;
    bool scriptPending_ = false;
    bool building_ = false;
    int deferredFrame_ = 0;
};

} // namespace reel
