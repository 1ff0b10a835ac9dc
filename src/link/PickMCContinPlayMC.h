#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "link/Params.h"

#include <memory>

namespace links {

// Pick one item up and drop it on its target: the host's good_<n> is carried on the pointer
// carrier and released over tar_<n>. On success the host moves one frame on and, unless another
// waiting component is there, plays on. The pair number <n> comes from `suffix` or `fix`, else
// from the names on the frame.
class PickMCContinPlayMC : public Component, public IStop {
public:
    ~PickMCContinPlayMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    int pairNumber() const { return pair_; }

protected:
    void placed() override;
    void left() override;

private:
    void setUp();
    // The pair number from the names on the host's frame, or -1; sets `empty` when the frame
    // has no item or no target at all.
    static int detectPair(const reel::Clip& host, const reel::DisplayObject* self, bool& empty);
    void onPress(reel::Event& e);
    void onRelease(reel::Event& e);
    void advance();
    void stopListening();
    std::shared_ptr<reel::DisplayObject> handClip() const;

    Params params_;
    int pair_ = -1;
    bool pairSet_ = false; // from the name, or detected once
    std::shared_ptr<reel::DisplayObject> item_, target_, shadow_;
    std::weak_ptr<reel::DisplayObject> stage_;
    bool pressListening_ = false;
    bool carrying_ = false;
};

} // namespace links
