#pragma once

namespace reel {

// How an object's pixels combine with what is below: normal painting, or erasing (the object's
// alpha removes the content under it within the same layer group).
enum class BlendMode { Normal, Erase };

} // namespace reel
