#pragma once

namespace framework {

// A clip that holds listeners or timers beyond its own frames. dispose() releases them; the skip
// sweep calls it on every clip of the scene that has it. Harmless when called twice.
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void dispose() = 0;
};

} // namespace framework
