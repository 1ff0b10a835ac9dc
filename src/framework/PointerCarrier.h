#pragma once

#include "reel/Event.h"
#include "reel/Point.h"

#include <memory>
#include <string>

namespace reel {
class Container;
class DisplayObject;
class Picture;
class Stage;
} // namespace reel

namespace framework {

// Makes a likeness of a carried item follow the pointer. The likeness is a picture of the item
// taken when attach() is called, drawn above everything on the stage and never a pointer target
// (so the drop lands on what is under it). By default it keeps the offset at which the item was
// picked up; with lockOrigin the item's origin sits on the pointer.
class PointerCarrier {
public:
    static PointerCarrier& instance();

    // Once, before any step runs.
    void setup(reel::Stage& stage, reel::Container& root);
    // Starts carrying a likeness of `item` (drawn even if the caller has already hidden it).
    // `content` is "data" or the item's instance name; handClip says the item is a separate
    // hand clip.
    void attach(reel::DisplayObject& item, std::string content, bool handClip = false,
                bool lockOrigin = false);
    // `item` may be carried in this scene (a component waits for it to be picked up): its
    // likeness's art is made ahead, off the game thread, where the stage's renderer can.
    void expect(reel::DisplayObject& item);
    // Removes the likeness; harmless when nothing is carried.
    void detach();
    const std::string& carriedContent() const { return content_; }
    bool carrying() const;
    bool carriesHandClip() const { return handClip_; }
    // The layer that holds the likeness (tests).
    std::shared_ptr<reel::Container> layer() const { return layer_; }

private:
    PointerCarrier() = default;
    void onMove(reel::Event& e);
    void follow(reel::Point stagePoint);

    std::weak_ptr<reel::DisplayObject> stage_;
    std::shared_ptr<reel::Container> layer_;
    std::shared_ptr<reel::Picture> likeness_;
    std::string content_;
    bool handClip_ = false;
};

} // namespace framework
