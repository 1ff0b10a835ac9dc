#pragma once

namespace privacy::elements {

// An element of a consent popup: dispose() stops its listening and drops its art.
class IPopupElement {
public:
    virtual ~IPopupElement() = default;
    virtual void dispose() = 0;
};

} // namespace privacy::elements
