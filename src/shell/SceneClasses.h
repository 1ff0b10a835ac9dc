#pragma once

namespace reel {
class ClassRegistry;
}

namespace shell {

// Binds the scene clips that carry frame scripts of their own (the main scene clip, the variant
// clips, the scenes with scripts, the erase mask, the dialog panels and the button labels).
class SceneClasses {
public:
    static void registerAll(reel::ClassRegistry& registry);
};

} // namespace shell
