/*
 * Looks up this clip's parameters and returns their `par` entry as the variant key.
 */
#include "shell/InheritedParMirrorClipB.h"

#include "link/SyUtils.h"

namespace shell {

std::string InheritedParMirrorClipB::keyNow() const {
    return links::SyUtils::get_param_by_mc_name(*this).text("par");
}

} // namespace shell
