#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "reel/Rect.h"

namespace links {

// Drag a mask from a start area to an end area: the pointer over `aa_begin` picks up `maskMove`
// (it follows the pointer inside the rectangle of `maskZone`); over `aa_end` it is done and the
// hand-over follows, with the `sound` key's sound (inherited) or "Tan".
class ArrowMoveEndMC : public Component, public IStop {
public:
    static constexpr double kMaskX = 530;
    static constexpr double kMaskY = 47;

    ~ArrowMoveEndMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    bool begun() const { return begun_; }

protected:
    void attached() override;
    void placed() override;
    void left() override;

private:
    void onMove(reel::Event& e);
    void listen(bool on);
    void finish();

    reel::Rect bounds_{};
    bool begun_ = false;
    bool listening_ = false;
};

} // namespace links
