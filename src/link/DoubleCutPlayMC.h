#pragma once

#include "link/Component.h"
#include "link/DoubleCutMoveHelp.h"
#include "link/IStop.h"

#include <memory>

namespace links {

// A two-way trace: on its first frame the trace over `mc_<n>` may start at either end (the first
// segment touched decides); the host's `hands` follows the pointer. Then the hand-over; on a
// further frame of the component only a start at the lowest segment counts.
class DoubleCutPlayMC : public Component, public IStop {
public:
    ~DoubleCutPlayMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    const DoubleCutMoveHelp* helper() const { return helper_.get(); }

protected:
    void attached() override;
    void placed() override;
    void left() override;

private:
    void traced();

    std::unique_ptr<DoubleCutMoveHelp> helper_;
    bool waiting_ = false;
};

} // namespace links
