#pragma once

#include <cstdlib>
#include <string>

// The source tree (FROSTY_SOURCE_DIR from CTest, else the build's) and the binaries.
inline std::string sourceDir() {
    const char* env = std::getenv("FROSTY_SOURCE_DIR");
    return env != nullptr ? env : FROSTY_SOURCE_DIR;
}
inline std::string fixture(const std::string& name) {
    return sourceDir() + "/tests/render/fixtures/" + name;
}
inline std::string binary(const std::string& name) {
    return std::string(FROSTY_BIN_DIR) + "/" + name;
}
