#pragma once

#include "link/Component.h"
#include "link/DoubleCutMoveHelp.h"
#include "link/IStop.h"

#include <memory>

namespace links {

// A one-way trace: the player moves the pointer over the component's segments `mc_0`, `mc_1`, …
// in order, with the host's hand (`hands`, or the knife `knif`) following the pointer. Then the
// hand-over; a component that spans the next frame asks for one more trace there.
// Name keys: `die` (hidden, does nothing, the host runs on), `sound` or `s` (finish sound; the
// knife's default is "QIE"), `hands` (the hand clip's name).
class ArrowCutPlayMoveMC : public Component, public IStop {
public:
    ~ArrowCutPlayMoveMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    const DoubleCutMoveHelp* helper() const { return helper_.get(); }

protected:
    void attached() override;
    void placed() override;
    // The first variant drops a helper left from an earlier placement; the second keeps it.
    virtual bool replacesHelper() const { return true; }
    virtual const char* dieLine() const { return "this mc has die"; }

private:
    void arm();
    void traced();

    std::unique_ptr<DoubleCutMoveHelp> helper_;
    bool waiting_ = false;
};

} // namespace links
