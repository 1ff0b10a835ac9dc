#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "reel/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace links {

// Rubbing or stirring: every fourth pointer move inside the component's box (its displayed
// size, centred on its origin) steps the host one frame on; the scene plays on when it reaches a
// frame without the component. The host's `hands` stays where the scene put it until the first
// pointer move, then follows the pointer and swings; the host's
// clips named with "bind_" step a frame per rubbing move, and those also named with "visible"
// show only while the pointer rubs inside. Name keys: `die`, `sound` (the rub sound, started on
// a frame step unless it is still playing). The host's hint `handsIndex1` hides while the
// pointer rubs inside and shows again once the rubbing has rested for `kHintRestMs`.
class ContinuePlayerMC : public Component, public IStop {
public:
    static constexpr unsigned kMovesPerFrame = 4;
    static constexpr double kHintRestMs = 1000;

    ~ContinuePlayerMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    unsigned counter() const { return counter_; }

protected:
    void placed() override;
    void left() override;
    // The set-up on placement; the zone variant extends it.
    virtual void setUp();
    std::shared_ptr<reel::DisplayObject> hand() const { return hand_.lock(); }
    // Where the hand's origin is kept once it follows (in its parent's space); none: anywhere.
    void setHandBounds(std::optional<reel::Rect> bounds) { handBounds_ = bounds; }

private:
    void onMove(reel::Event& e);
    void leave();
    bool inside(reel::Point stagePoint) const;
    // Hides the host's hint and has it shown again after the rest; false stops the timer.
    void restHint(bool rubbing);

    unsigned counter_ = 0;
    std::string sound_;
    std::weak_ptr<reel::DisplayObject> hand_;
    std::weak_ptr<reel::DisplayObject> stage_;
    std::vector<std::weak_ptr<reel::Clip>> bound_;
    std::optional<reel::Rect> handBounds_;
    std::weak_ptr<reel::DisplayObject> hint_;
    std::uint64_t hintTimer_ = 0; // the scheduler's handle of the hint's return
    bool listening_ = false;
    bool handWaits_ = false; // the hand follows from the first pointer move on
};

} // namespace links
