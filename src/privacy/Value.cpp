/*
 * Converts loose values between null, flag, number and text. parseNumber and numberText are the
 * two directions between text and number, and toInt goes through toNumber and then cutToInt, so
 * text and flags follow the same integer rules as numbers.
 */
#include "privacy/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace privacy {

// The static empty string lets a value of another type still return a valid reference.
const std::string& Value::asText() const {
    static const std::string empty;
    return isText() ? std::get<std::string>(v_) : empty;
}

// The number 1 and the text "1" both give "1", so comparisons on this form ignore how the value
// was stored; a true flag gives "true" instead.
std::string Value::text() const {
    if (isNull()) {
        return "null";
    }
    if (isBool()) {
        return asBool() ? "true" : "false";
    }
    if (isNumber()) {
        return numberText(asNumber());
    }
    return asText();
}

double Value::toNumber() const {
    if (isNumber()) {
        return asNumber();
    }
    if (isBool()) {
        return asBool() ? 1.0 : 0.0;
    }
    if (isText()) {
        return parseNumber(asText());
    }
    return 0.0;
}

std::int32_t Value::toInt() const {
    return cutToInt(toNumber());
}

bool Value::toBool() const {
    if (isBool()) {
        return asBool();
    }
    if (isNumber()) {
        double d = asNumber();
        return d != 0.0 && !std::isnan(d);
    }
    if (isText()) {
        return !asText().empty();
    }
    return false;
}

double Value::parseNumber(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (text.empty()) {
        return 0.0;
    }
    // Hex digits accumulate from the left: "0x1F" gives 1, then 1 * 16 + 15 = 31. A signed "-0x10"
    // misses this branch and ends as NaN, because the decimal parse stops at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        double v = 0;
        for (char c : text.substr(2)) {
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) {
                return nan;
            }
            v = v * 16 + digit;
        }
        return v;
    }
    bool negative = false;
    std::string_view body = text;
    // from_chars accepts no leading plus, so the sign is handled here. Only one is removed: "+-5"
    // leaves "-5", which the digit test below rejects.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    // Only digits, one dot and an exponent: from_chars alone would also take "inf" and "nan".
    if (body.empty() || !((body.front() >= '0' && body.front() <= '9') || body.front() == '.')) {
        return nan;
    }
    double v = 0;
    // The whole body has to be consumed, so "12px" is NaN rather than 12.
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
    if (ec == std::errc::result_out_of_range) {
        v = std::numeric_limits<double>::infinity();
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        return nan;
    }
    return negative ? -v : v;
}

std::string Value::numberText(double d) {
    if (std::isnan(d)) {
        return "NaN";
    }
    if (std::isinf(d)) {
        return d > 0 ? "Infinity" : "-Infinity";
    }
    if (d == 0) {
        return "0"; // also for -0
    }
    // to_chars without a precision writes the shortest text that reads back as the same double,
    // for example "0.1".
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    if (ec != std::errc()) {
        return "NaN";
    }
    return std::string(buf, end);
}

std::int32_t Value::cutToInt(double d) {
    if (std::isnan(d) || std::isinf(d)) {
        return 0;
    }
    double t = std::trunc(d);
    // Wraps modulo 2^32 instead of clamping: 4294967295 becomes -1. For -1.9 the cut gives -1, and
    // adding 2^32 makes it 4294967295 before the unsigned cast, which is undefined for negative
    // doubles; the result is again -1.
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) {
        m += 4294967296.0;
    }
    auto u = static_cast<std::uint32_t>(m);
    return static_cast<std::int32_t>(u);
}

} // namespace privacy
