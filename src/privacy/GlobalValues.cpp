/*
 * Keeps named values in one map and types them by the name's prefix. Both set and get go through
 * convert, so values put in unconverted by setRaw or loadJson still read back in the type of their
 * prefix. toJson writes the map as stored, and loadJson replaces it entirely.
 */
#include "privacy/GlobalValues.h"

#include "platform/Log.h"

#include <cmath>

namespace privacy {

// The whole prefix must match, in lower case: `int_agree` is Int, while `integer_a` and `_a` are
// None.
GlobalValues::Kind GlobalValues::kindOf(const std::string& name) {
    auto cut = name.find('_');
    if (cut == std::string::npos) {
        return Kind::None;
    }
    std::string_view prefix(name.data(), cut);
    if (prefix == "int") {
        return Kind::Int;
    }
    if (prefix == "num") {
        return Kind::Num;
    }
    if (prefix == "str") {
        return Kind::Str;
    }
    if (prefix == "bol") {
        return Kind::Bol;
    }
    return Kind::None;
}

Value GlobalValues::convert(Kind kind, const Value& v) {
    // Null is handled before the kinds so that an unset value stays distinct from 0, false or
    // empty text.
    if (v.isNull()) {
        return nullptr;
    }
    switch (kind) {
    case Kind::Int:
        if (v.isText()) {
            double d = Value::parseNumber(v.asText());
            // Text that parses to NaN becomes 0, not null, so it counts as set.
            return std::isnan(d) ? 0 : Value::cutToInt(d);
        }
        return v.toInt();
    case Kind::Num:
        return v.toNumber();
    case Kind::Str:
        return v.text();
    case Kind::Bol:
        return v.toBool();
    case Kind::None:
        break;
    }
    return nullptr;
}

// Null can mean an untyped name, a missing entry or a stored null; callers cannot tell which.
Value GlobalValues::get(const std::string& name) const {
    Kind kind = kindOf(name);
    if (kind == Kind::None) {
        return nullptr;
    }
    auto it = values_.find(name);
    if (it == values_.end()) {
        return nullptr;
    }
    return convert(kind, it->second);
}

bool GlobalValues::set(const std::string& name, const Value& v) {
    Kind kind = kindOf(name);
    if (kind == Kind::None) {
        return false;
    }
    // The text form is compared, so even a `str` name given the text `null` becomes unset. The key
    // stays in the map and is saved as null.
    if (v.text() == "null") {
        values_[name] = nullptr;
    } else {
        values_[name] = convert(kind, v);
    }
    return true;
}

void GlobalValues::setRaw(const std::string& name, double v) {
    // The name is not checked: one without a typed prefix is stored and saved, yet get returns
    // null for it.
    values_[name] = v;
}

nlohmann::json GlobalValues::toJson() const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, v] : values_) {
        if (v.isNull()) {
            j[name] = nullptr;
        } else if (v.isBool()) {
            j[name] = v.asBool();
        } else if (v.isNumber()) {
            double d = v.asNumber();
            // JSON has no NaN or infinity: keep them in their text form.
            if (std::isfinite(d)) {
                j[name] = d;
            } else {
                // As a number it would be dumped as null and come back unset; as text, get
                // converts it again by prefix.
                j[name] = Value::numberText(d);
            }
        } else {
            j[name] = v.asText();
        }
    }
    return j;
}

void GlobalValues::loadJson(const nlohmann::json& j) {
    // Clearing comes first, so a record that is not an object leaves the map empty, not with its
    // old values.
    values_.clear();
    if (!j.is_object()) {
        platform::Log::line("[PrivacyPolicy] stored values are not a map; starting empty");
        return;
    }
    for (const auto& [name, v] : j.items()) {
        if (v.is_null()) {
            values_[name] = nullptr;
        } else if (v.is_boolean()) {
            values_[name] = v.get<bool>();
        } else if (v.is_number()) {
            values_[name] = v.get<double>();
        } else if (v.is_string()) {
            values_[name] = v.get<std::string>();
        } else {
            platform::Log::line("[PrivacyPolicy] stored value '", name, "' has no usable kind");
        }
    }
}

} // namespace privacy
