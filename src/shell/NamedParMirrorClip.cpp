/*
 * Takes the variant key from the `par` entry in the clip's own name.
 */
#include "shell/NamedParMirrorClip.h"

#include "link/SyUtils.h"

namespace shell {

std::string NamedParMirrorClip::keyNow() const {
    return links::SyUtils::get_param_by_name(name()).text("par");
}

} // namespace shell
