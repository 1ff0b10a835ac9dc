/*
 * Supplies the variant key from the `par` entry of the parameters looked up for this clip.
 */
#include "shell/InheritedParMirrorClip.h"

#include "link/SyUtils.h"

namespace shell {

std::string InheritedParMirrorClip::keyNow() const {
    return links::SyUtils::get_param_by_mc_name(*this).text("par");
}

} // namespace shell
