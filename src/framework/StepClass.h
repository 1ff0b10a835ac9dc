#pragma once

#include "framework/Step.h"

#include <functional>
#include <memory>
#include <string>

namespace framework {

// A step class of the step table: its name and how to make one (no arguments).
struct StepClass {
    std::string name;
    std::function<std::unique_ptr<Step>()> make;

    template <typename T> static StepClass of(std::string name) {
        return {std::move(name), [] { return std::make_unique<T>(); }};
    }
};

} // namespace framework
