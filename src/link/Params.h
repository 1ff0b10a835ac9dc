#pragma once

#include "link/Value.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace links {

// The parameters of one instance name: text keys (case-sensitive, possibly empty) to typed
// values.
class Params {
public:
    using Map = std::map<std::string, Value, std::less<>>;

    bool has(std::string_view key) const { return map_.find(key) != map_.end(); }
    // The value of a key, or nullptr.
    const Value* find(std::string_view key) const;
    // The text form of a key's value; `fallback` when the key is absent.
    std::string text(std::string_view key, std::string_view fallback = {}) const;
    // Present and true (see Value::truthy).
    bool truthy(std::string_view key) const;
    // The value as a whole number; `fallback` when the key is absent.
    std::int32_t toInt(std::string_view key, std::int32_t fallback = 0) const;
    // The first of the keys that is present, or nullptr.
    const Value* first(std::initializer_list<std::string_view> keys) const;

    void set(std::string key, Value value) { map_[std::move(key)] = std::move(value); }
    void erase(std::string_view key);

    std::size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    const Map& map() const { return map_; }

private:
    Map map_;
};

} // namespace links
