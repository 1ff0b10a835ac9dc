#pragma once

namespace reel {
class ClassRegistry;
}

namespace steps {

// Binds the cutting tools and the small controls to their symbols in the clip library.
class ControlClasses {
public:
    static void registerAll(reel::ClassRegistry& registry);
};

} // namespace steps
