#pragma once

#include "framework/Disposable.h"
#include "framework/GestureSource.h"
#include "reel/Clip.h"

namespace links {

// The next button. It shows itself on VISIBLE_NEXT true (or 1) and hides on any other value. A
// tap counts in the root's press counter; every seventh press shows an interstitial first (when
// ads are supported), with the sound off until it closes or fails; then NEXT_GAME.
class BtnNextLink : public reel::Clip,
                    public framework::Disposable,
                    public framework::GestureSource {
public:
    BtnNextLink();
    ~BtnNextLink() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    bool waitingForAd() const { return waitingForAd_; }

protected:
    void attached() override;

private:
    void onAdded(reel::Event& e);
    void onRemoved(reel::Event& e);
    void onTap(reel::Event& e);
    void onVisibleNext(reel::Event& e);

    bool waitingForAd_ = false;
};

} // namespace links
