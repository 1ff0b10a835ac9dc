#pragma once

#include <cstdlib>
#include <string>

// The source tree: FROSTY_SOURCE_DIR from CTest, else the one the build was made from.
inline std::string sourceDir() {
    const char* env = std::getenv("FROSTY_SOURCE_DIR");
    return env != nullptr ? env : FROSTY_SOURCE_DIR;
}
