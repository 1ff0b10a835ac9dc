#pragma once

namespace reel {
class ClassRegistry;
}

namespace links {

// Binds the interaction components to their class names in the clip library.
class LinkClasses {
public:
    static void registerAll(reel::ClassRegistry& registry);
};

} // namespace links
