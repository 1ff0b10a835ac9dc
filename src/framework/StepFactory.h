#pragma once

#include "framework/StepClass.h"

namespace framework {

// What the step controller asks of the game: the class of each step index.
class StepFactory {
public:
    virtual ~StepFactory() = default;
    virtual StepClass getClassNameByStep(int step) = 0;
    // Number of entries of the step table (the controller asks only for 0 .. size − 1).
    virtual int stepTableSize() const = 0;
};

} // namespace framework
