#pragma once

namespace links {

// Marks a hint clip: a pointing hand or arrow that shows the player where to act.
class IIndex {
public:
    virtual ~IIndex() = default;
};

} // namespace links
