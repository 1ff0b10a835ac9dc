#pragma once

#include "privacy/elements/PubPicture.h"

namespace privacy::elements {

// A built-in vector background (prefix "vec"): a new clip of the named vector at each
// `defPic`, with the same colour and size properties as a picture.
class PubVector : public PubPicture {
protected:
    std::shared_ptr<reel::DisplayObject> make(const std::string& name) const override;
};

} // namespace privacy::elements
