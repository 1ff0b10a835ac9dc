#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

// One named local storage record: a map of JSON values by property name. Changes stay in
// memory until the store flushes the record.
class Record {
public:
    explicit Record(std::string name, nlohmann::json data = nlohmann::json::object());

    const std::string& name() const { return name_; }
    bool has(const std::string& key) const;
    // The value of a property, or nullptr when it is absent.
    const nlohmann::json* get(const std::string& key) const;
    // The value, or fallback when it is absent.
    nlohmann::json value(const std::string& key, const nlohmann::json& fallback) const;
    void set(const std::string& key, nlohmann::json value);
    bool erase(const std::string& key);
    void clear();
    std::vector<std::string> keys() const;
    const nlohmann::json& data() const { return data_; }

    bool dirty() const { return dirty_; }
    void markClean() { dirty_ = false; }

private:
    std::string name_;
    nlohmann::json data_;
    bool dirty_ = false;
};

} // namespace platform
