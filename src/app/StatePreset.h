#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

// The shared game state given on the command line (--state par0=4,par2=3,select_bow=4): keys of
// letters, digits and "_", values whole numbers as the game stores its choices.
class StatePreset {
public:
    using Entries = std::vector<std::pair<std::string, int>>;

    // The entries in order, or nullopt with `error` saying what is wrong.
    static std::optional<Entries> parse(const std::string& text, std::string& error);
    // Writes the entries into the game state ("select_bow" is the chosen bowl).
    static void apply(const Entries& entries);
};

} // namespace app
