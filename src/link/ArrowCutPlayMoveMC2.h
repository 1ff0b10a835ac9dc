#pragma once

#include "link/ArrowCutPlayMoveMC.h"

namespace links {

// The one-way trace of the second kind: it keeps the helper of an earlier placement.
class ArrowCutPlayMoveMC2 : public ArrowCutPlayMoveMC {
protected:
    bool replacesHelper() const override { return false; }
    const char* dieLine() const override { return "this mc has die and visible is false"; }
};

} // namespace links
