#pragma once

#include "framework/Step.h"

#include <string>

namespace steps {

// Stands in for a step class that is not built yet, under that class's name: it stops the main
// scene clip and leaves the scene to its placeholder clip, which ends itself on a tap.
class PlaceholderStep : public framework::Step {
public:
    explicit PlaceholderStep(std::string className) : className_(std::move(className)) {}

    void play(reel::Clip& main) override;
    int singleTotalStep() const override;
    void dispose() override {}
    const std::string& className() const { return className_; }

private:
    std::string className_;
};

} // namespace steps
