/*
 * Lookups over one key-to-value map; the readers here all go through find() and differ only in
 * what they answer for an absent key: a fallback, false or nullptr.
 */
#include "link/Params.h"

namespace links {

const Value* Params::find(std::string_view key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

std::string Params::text(std::string_view key, std::string_view fallback) const {
    const Value* v = find(key);
    return v != nullptr ? v->text() : std::string(fallback);
}

bool Params::truthy(std::string_view key) const {
    const Value* v = find(key);
    return v != nullptr && v->truthy();
}

std::int32_t Params::toInt(std::string_view key, std::int32_t fallback) const {
    const Value* v = find(key);
    return v != nullptr ? v->toInt() : fallback;
}

// The order of the keys is their priority: for {"suffix", "fix"} with both present, the value of
// suffix is returned.
const Value* Params::first(std::initializer_list<std::string_view> keys) const {
    for (auto k : keys) {
        if (const Value* v = find(k)) {
            return v;
        }
    }
    return nullptr;
}

void Params::erase(std::string_view key) {
    auto it = map_.find(key);
    if (it != map_.end()) {
        map_.erase(it);
    }
}

} // namespace links
