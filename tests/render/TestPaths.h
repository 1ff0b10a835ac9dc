#pragma once

#include "support/SourceDir.h"

#include <cstdlib>
#include <string>

// Fixtures and binaries of the render tests.
inline std::string fixture(const std::string& name) {
    return sourceDir() + "/tests/render/fixtures/" + name;
}
inline std::string binary(const std::string& name) {
    return std::string(FROSTY_BIN_DIR) + "/" + name;
}
