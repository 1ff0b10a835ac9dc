#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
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
    // The value as T, or fallback when it is absent or of another type (a record edited by
    // hand or by an older version never throws at its reader).
    template <typename T> T valueOr(const std::string& key, T fallback) const {
        const auto* v = get(key);
        if (v == nullptr || v->is_null()) {
            return fallback;
        }
        if constexpr (std::is_same_v<T, bool>) {
            return v->is_boolean() ? v->get<bool>() : fallback;
        } else if constexpr (std::is_arithmetic_v<T>) {
            // A number T cannot hold (1e300 as an int) reads as absent too.
            if (!v->is_number()) {
                return fallback;
            }
            if constexpr (std::is_integral_v<T>) {
                if (v->is_number_float()) {
                    double d = v->get<double>();
                    double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
                    double lower = std::is_signed_v<T> ? -upper : 0.0;
                    return d >= lower && d < upper ? static_cast<T>(d) : fallback;
                }
                if (v->is_number_unsigned()) {
                    auto u = v->get<std::uint64_t>();
                    return std::in_range<T>(u) ? static_cast<T>(u) : fallback;
                }
                auto i = v->get<std::int64_t>();
                return std::in_range<T>(i) ? static_cast<T>(i) : fallback;
            } else {
                double d = v->get<double>();
                return std::isfinite(d) && std::abs(d) <= std::numeric_limits<T>::max()
                           ? static_cast<T>(d)
                           : fallback;
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            return v->is_string() ? v->get<std::string>() : fallback;
        } else {
            try {
                return v->get<T>();
            } catch (const nlohmann::json::exception&) {
                return fallback;
            }
        }
    }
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
