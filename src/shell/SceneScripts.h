#pragma once

#include <functional>
#include <string>

namespace reel {
class Clip;
class Container;
} // namespace reel

namespace shell {

// The frame operations the scene clips share.
class SceneScripts {
public:
    // Adds a script at a frame counted from 1, when the clip has that frame.
    static void at(reel::Clip& clip, int frame, std::function<void()> script);
    // The child `name`'s inner clip "innerMC" shows the variant of `key`; missing clips are
    // skipped.
    static void setInnerVariant(reel::Container& scene, const std::string& name,
                                const std::string& key);
    // The clip at a dotted path shows the variant of `key` ("the mc is not exist" when the path
    // finds nothing).
    static void setVariant(reel::Container& scene, const std::string& path, const std::string& key);
    // Every child clip of at least 3 frames of the clip at `path` shows the variant of `key`.
    static void setChildren(reel::Container& scene, const std::string& path,
                            const std::string& key);
    // The stored value of a key as a frame: a non-negative whole number (1 when none is stored).
    static int value(const std::string& key);
};

} // namespace shell
