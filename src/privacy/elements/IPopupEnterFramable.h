#pragma once

#include "privacy/elements/IPopupElement.h"

#include <string>

namespace privacy::elements {

// An element with a per-frame script, run by the interpreter's tick.
class IPopupEnterFramable : public IPopupElement {
public:
    virtual const std::string& onEf() const = 0;
};

} // namespace privacy::elements
