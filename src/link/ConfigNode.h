#pragma once

#include "link/Value.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace links {

// One element of a configuration document: its attributes by local name, typed, and its child
// elements by local name, always as a list (one child gives a list of one).
struct ConfigNode {
    std::map<std::string, Value, std::less<>> values;
    std::map<std::string, std::vector<ConfigNode>, std::less<>> lists;

    // An attribute's value, or nullptr.
    const Value* value(std::string_view key) const {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
    // The children of that name; empty when there are none.
    const std::vector<ConfigNode>& list(std::string_view key) const {
        static const std::vector<ConfigNode> none;
        auto it = lists.find(key);
        return it == lists.end() ? none : it->second;
    }
    bool empty() const { return values.empty() && lists.empty(); }
};

} // namespace links
