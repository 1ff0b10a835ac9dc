#pragma once

#include "framework/DeferredAction.h"
#include "framework/GestureSource.h"
#include "reel/Event.h"

#include <memory>
#include <string>

namespace reel {
class Clip;
class DisplayObject;
} // namespace reel

namespace steps {

// Guided placement of one item at a frame of a scene clip: the scene stops there, the hand
// handsIndex1 points at the item, the item is carried on the pointer carrier (handsIndex2 then
// points at the target), and a release inside the target's box (origin at its top-left) counts.
// Success sends PROGRESS_STEP and plays the target's clip on, or runs the end action instead.
class HandIndexHelp : public framework::GestureSource {
public:
    HandIndexHelp();
    ~HandIndexHelp() override;
    HandIndexHelp(const HandIndexHelp&) = delete;
    HandIndexHelp& operator=(const HandIndexHelp&) = delete;

    // Waits for the scene to reach `label` (a frame label), then runs setData.
    void setLabelData(reel::Clip& stepMC, const std::string& label, const std::string& goodName,
                      const std::string& targetName, framework::DeferredAction end = {});
    // The same for a frame slot (frame − 1).
    void setLabelData(reel::Clip& stepMC, int slot, const std::string& goodName,
                      const std::string& targetName, framework::DeferredAction end = {});
    // Starts the wait at once.
    void setData(reel::Clip& stepMC, const std::string& goodName, const std::string& targetName,
                 framework::DeferredAction end = {});
    void dispose();

    bool done() const { return done_; }
    std::optional<framework::Gesture> gesture() const override;

private:
    void onPress(reel::Event& e);
    void onRelease(reel::Event& e);
    void hints(bool pointAtItem) const;
    framework::DeferredAction later(reel::Clip& stepMC, const std::string& goodName,
                                    const std::string& targetName, framework::DeferredAction end);

    std::weak_ptr<reel::DisplayObject> scene_, item_, target_, shadow_, stage_;
    framework::DeferredAction end_;
    std::shared_ptr<bool> alive_;
    bool pressListening_ = false;
    bool releaseListening_ = false;
    bool done_ = false;
};

} // namespace steps
