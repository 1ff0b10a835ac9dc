#pragma once

#include "framework/StepClass.h"

#include <vector>

namespace shell {

// The 32 steps of the game, in order, and the choices a scene shows when it is reached without
// the earlier choice.
class StepTable {
public:
    static std::vector<framework::StepClass> build();
    static void writeInitialChoices();
};

} // namespace shell
