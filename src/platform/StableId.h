#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A random identifier (UUID form, lower case) kept in a file so that it stays the same across
// runs. A missing or damaged file gets a new identifier, written atomically.
class StableId {
public:
    static std::string loadOrCreate(const std::filesystem::path& file);
    static std::string random();
    static bool isValid(const std::string& id);
};

} // namespace platform
