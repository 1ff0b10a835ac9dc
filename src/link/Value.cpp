/*
 * Converts the stored alternative to text, truth, integer or real on request, leaving the value
 * itself unchanged. Each method tests the possible types in turn.
 */
#include "link/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace links {

std::string Value::text() const {
    if (const auto* s = std::get_if<std::string>(&v_)) {
        return *s;
    }
    if (const auto* i = std::get_if<std::int32_t>(&v_)) {
        return std::to_string(*i);
    }
    if (const auto* b = std::get_if<bool>(&v_)) {
        return *b ? "true" : "false";
    }
    double d = std::get<double>(v_);
    char buf[64];
    // Without a precision, to_chars writes the shortest form that reads back to the same double,
    // which fits easily in 64 characters.
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

bool Value::truthy() const {
    if (const auto* s = std::get_if<std::string>(&v_)) {
        return !s->empty();
    }
    if (const auto* i = std::get_if<std::int32_t>(&v_)) {
        return *i != 0;
    }
    if (const auto* b = std::get_if<bool>(&v_)) {
        return *b;
    }
    double d = std::get<double>(v_);
    // NaN compares unequal to 0, so it needs its own test to count as false.
    return d != 0 && !std::isnan(d);
}

std::int32_t Value::toInt() const {
    if (const auto* i = std::get_if<std::int32_t>(&v_)) {
        return *i;
    }
    if (const auto* b = std::get_if<bool>(&v_)) {
        return *b ? 1 : 0;
    }
    if (const auto* d = std::get_if<double>(&v_)) {
        if (std::isnan(*d)) {
            return 0;
        }
        constexpr double lo = std::numeric_limits<std::int32_t>::min();
        constexpr double hi = std::numeric_limits<std::int32_t>::max();
        // Clamping comes before the cast because converting an out-of-range double is undefined:
        // 3e9 gives 2147483647, and -2.7 gives -2.
        return static_cast<std::int32_t>(std::trunc(std::fmin(std::fmax(*d, lo), hi)));
    }
    return 0;
}

double Value::toReal() const {
    if (const auto* d = std::get_if<double>(&v_)) {
        return *d;
    }
    // Only integers and booleans reach toInt() here.
    return isText() ? 0.0 : static_cast<double>(toInt());
}

} // namespace links
