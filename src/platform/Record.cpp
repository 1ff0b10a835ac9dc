/*
 * Keeps a record's properties in one JSON object and notes in dirty_ whether they were changed
 * since the last markClean. data_ must stay an object, because lookup and change by key depend on
 * it; the constructor and clear both see to that.
 */
#include "platform/Record.h"

namespace platform {

// Data of another kind, such as an array, is replaced by an empty object, and the record still
// starts clean.
Record::Record(std::string name, nlohmann::json data)
    : name_(std::move(name)), data_(data.is_object() ? std::move(data) : nlohmann::json::object()) {
}

bool Record::has(const std::string& key) const {
    return data_.contains(key);
}

// The pointer leads into data_, so it must not be used after the property is erased or the record
// cleared.
const nlohmann::json* Record::get(const std::string& key) const {
    auto it = data_.find(key);
    return it == data_.end() ? nullptr : &*it;
}

// A stored null counts as present and is returned, unlike in valueOr, which gives the fallback for
// it.
nlohmann::json Record::value(const std::string& key, const nlohmann::json& fallback) const {
    const auto* v = get(key);
    return v ? *v : fallback;
}

void Record::set(const std::string& key, nlohmann::json value) {
    // Marks the record dirty even when the new value equals the old one.
    data_[key] = std::move(value);
    dirty_ = true;
}

bool Record::erase(const std::string& key) {
    if (data_.erase(key) > 0) {
        dirty_ = true;
        return true;
    }
    return false;
}

void Record::clear() {
    if (!data_.empty()) {
        data_ = nlohmann::json::object();
        dirty_ = true;
    }
}

std::vector<std::string> Record::keys() const {
    std::vector<std::string> out;
    for (auto it = data_.begin(); it != data_.end(); ++it) {
        out.push_back(it.key());
    }
    return out;
}

} // namespace platform
