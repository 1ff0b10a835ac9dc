#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace steps {

// The game's store of choices, for the whole process and never saved. Values are frame numbers
// (1 = first frame) of the clips that show the variants: "par0".."par8", "dress1_".."dress5_",
// "index1".."index4", and any key a component names.
class DataVo {
public:
    static std::map<std::string, int, std::less<>>& data();
    // The value of a key, or nullopt when it was never set.
    static std::optional<int> get(std::string_view key);
    static void set(std::string key, int value);
    // The bowl chosen in the cake's bowl scene, 1 to 6.
    static int& select_bow();
    // Back to the state of a new process (empty data, bowl 6); tests use it.
    static void reset();
};

} // namespace steps
