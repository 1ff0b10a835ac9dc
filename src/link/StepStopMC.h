#pragma once

#include "link/Component.h"

namespace links {

// An empty placeholder: transparent, no behaviour.
class StepStopMC : public Component {};

} // namespace links
