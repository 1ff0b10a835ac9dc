#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace privacy {

// A loose value of the popup language and the consent store: null, a boolean, a number or a
// text. Conversions follow the language's rules, so every reader sees the same result.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(double d) : v_(d) {}
    Value(int i) : v_(static_cast<double>(i)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool asBool() const { return isBool() && std::get<bool>(v_); }
    double asNumber() const { return isNumber() ? std::get<double>(v_) : 0.0; }
    const std::string& asText() const;

    // The text form: "null", "true"/"false", numbers in shortest decimal form ("NaN",
    // "Infinity"), texts as they are.
    std::string text() const;
    // As a number: texts parsed (see parseNumber), booleans 1 and 0, null 0.
    double toNumber() const;
    // As a whole 32-bit number: cut toward zero, wrapping like a 32-bit register; NaN and
    // infinities give 0.
    std::int32_t toInt() const;
    // As a flag: numbers true unless 0 or NaN, texts true unless empty, null false.
    bool toBool() const;

    // Text to number: surrounding blanks ignored, the empty text 0, "0x" hexadecimal, decimal
    // with an optional sign and exponent, "Infinity"; anything else NaN.
    static double parseNumber(std::string_view text);
    static std::string numberText(double d);
    static std::int32_t cutToInt(double d);

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, bool, double, std::string> v_;
};

} // namespace privacy
