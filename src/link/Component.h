#pragma once

#include "framework/Disposable.h"
#include "framework/GestureSource.h"
#include "reel/Clip.h"

namespace links {

// Base of the interaction components that scene designers place on a scene's frames. The clip
// that holds a component as a direct child is its host. A component lives while its host shows
// a frame that holds it (the same instance across such frames): it sets itself up when it joins
// the stage (placed()) and undoes its listeners when it leaves (left()), when done, and in
// dispose().
//
// A component is transparent and keeps out of pointer routing, so it never catches a press
// meant for the clips below it; components that are buttons say otherwise in attached().
class Component : public reel::Clip, public framework::Disposable, public framework::GestureSource {
public:
    ~Component() override;

    void dispose() override {}
    std::optional<framework::Gesture> gesture() const override { return std::nullopt; }

    // The host: the parent, when it is a clip; nullptr otherwise.
    reel::Clip* host() const;
    // The host as a shared reference (kept across a move that removes this component).
    std::shared_ptr<reel::Clip> hostRef() const;

protected:
    Component();
    void attached() override;
    virtual void placed() {}
    virtual void left() {}

private:
    void onAddedToStage(reel::Event& e);
    void onRemovedFromStage(reel::Event& e);
};

} // namespace links
