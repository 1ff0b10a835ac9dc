/*
 * Supplies the picture's content by asking the shared PubPicBase for the vector of that name.
 */
#include "privacy/elements/PubVector.h"

#include "privacy/elements/PubPicBase.h"

namespace privacy::elements {

std::shared_ptr<reel::DisplayObject> PubVector::make(const std::string& name) const {
    return PubPicBase::INS().getVec(name);
}

} // namespace privacy::elements
