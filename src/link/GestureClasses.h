#pragma once

namespace reel {
class ClassRegistry;
}

namespace links {

// Binds the cutting and tracing, gesture, choice and dress-up components to their symbols.
class GestureClasses {
public:
    static void registerAll(reel::ClassRegistry& registry);
};

} // namespace links
