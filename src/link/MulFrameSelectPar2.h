#pragma once

#include "link/MulFrameSelectPar.h"

namespace links {

// The pages of choices under the second class name that a scene uses.
class MulFrameSelectPar2 : public MulFrameSelectPar {};

} // namespace links
