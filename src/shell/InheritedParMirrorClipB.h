#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant named by `par` in its instance name; with `parent` in it, keys the name
// lacks come from its host's name.
class InheritedParMirrorClipB : public VariantClip {
public:
    InheritedParMirrorClipB() : VariantClip("") {}

protected:
    std::string keyNow() const override;
};

} // namespace shell
