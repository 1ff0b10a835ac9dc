#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace links {

// A typed value of an instance-name parameter or a configuration attribute: a 32-bit integer, a
// real, a boolean or a text. The default value is the empty text.
class Value {
public:
    Value() = default;
    Value(std::int32_t i) : v_(i) {}
    Value(double d) : v_(d) {}
    Value(bool b) : v_(b) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}

    bool isInt() const { return std::holds_alternative<std::int32_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isNumber() const { return isInt() || isReal(); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // The text form: texts as they are, integers in decimal, reals in their shortest decimal
    // form, booleans "true" and "false".
    std::string text() const;
    // True for the boolean true, a number other than 0 and a non-empty text.
    bool truthy() const;
    // As a whole number: integers as they are, reals cut toward zero (clamped to 32 bits),
    // booleans 1 and 0, texts 0.
    std::int32_t toInt() const;
    // As a real: numbers as they are, booleans 1 and 0, texts 0.
    double toReal() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    std::variant<std::string, std::int32_t, double, bool> v_;
};

} // namespace links
