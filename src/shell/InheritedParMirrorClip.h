#pragma once

#include "shell/VariantClip.h"

namespace shell {

// Shows the variant named by `par` in its instance name; with `parent` in it, keys the name
// lacks come from its host's name.
class InheritedParMirrorClip : public VariantClip {
public:
    InheritedParMirrorClip() : VariantClip("") {}

protected:
    std::string keyNow() const override;
};

} // namespace shell
