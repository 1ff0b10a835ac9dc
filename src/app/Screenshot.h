#pragma once

#include <string>

namespace reel {
class Stage;
}

namespace app {

// Writes the stage as a 1280 × 768 PNG, drawn by the CPU backend over white.
class Screenshot {
public:
    static bool write(const reel::Stage& stage, const std::string& file);
};

} // namespace app
