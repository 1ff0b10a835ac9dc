#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant named by its own instance name: `par_par2` shows that of "par2". A name
// without `par` stays on frame 1.
class NamedParMirrorClip : public VariantClip {
public:
    NamedParMirrorClip() : VariantClip("") {}

protected:
    std::string keyNow() const override;
};

} // namespace shell
