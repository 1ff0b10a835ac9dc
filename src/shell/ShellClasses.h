#pragma once

namespace reel {
class ClassRegistry;
}

namespace shell {

// Binds the game's clip classes to their symbols in the clip library.
class ShellClasses {
public:
    static void registerAll(reel::ClassRegistry& registry);
};

} // namespace shell
