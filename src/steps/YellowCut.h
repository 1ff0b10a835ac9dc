#pragma once

#include "steps/ArrowCut.h"

namespace steps {

// The cutting tool of the yellow tools: the same stroke, but it never plays a cut sound, and on
// success it reports (PROGRESS_STEP, CUT_DOWN) before `amc` or the host plays on, so CUT_DOWN
// listeners run while the host is still stopped.
class YellowCut : public ArrowCut {
protected:
    bool reportsBeforePlaying() const override { return true; }
    bool playsCutSound() const override { return false; }
};

} // namespace steps
