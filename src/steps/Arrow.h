#pragma once

#include "reel/Clip.h"

#include <string_view>

namespace steps {

// The press arrow: each press sends PROGRESS_STEP, dispatches NEXT_FRAME and plays the host on.
// It stops its host when it is placed.
class Arrow : public reel::Clip {
public:
    static constexpr std::string_view NEXT_FRAME = "NEXT_FRAME";

    Arrow();
    ~Arrow() override;

protected:
    void attached() override;

private:
    void onAdded(reel::Event& e);
    void onPress(reel::Event& e);
};

} // namespace steps
