#pragma once

#include "privacy/Value.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace privacy {

// The consent values by name. A name's type is its prefix, the text before its first
// underscore: "int" (32-bit whole number), "num" (real), "str" (text), "bol" (flag). Any other
// name is never stored and reads as null. Writing a value whose text form is "null" stores
// null (unset); every value is converted by its prefix on writing and again on reading.
class GlobalValues {
public:
    enum class Kind { None, Int, Num, Str, Bol };
    static Kind kindOf(const std::string& name);
    // The value converted by the prefix of `name` (null stays null).
    static Value convert(Kind kind, const Value& v);

    Value get(const std::string& name) const;
    // Typed write; false when the name has no typed prefix.
    bool set(const std::string& name, const Value& v);
    // Stores a plain number without conversion (the consent button's scale, a completed
    // report); read back through the prefix like any other.
    void setRaw(const std::string& name, double v);

    // Stored names in name order, nulls included.
    const std::map<std::string, Value>& all() const { return values_; }
    void clear() { values_.clear(); }

    // The whole map as a record field and back. Unknown JSON kinds (arrays, objects) are
    // dropped with a log line.
    nlohmann::json toJson() const;
    void loadJson(const nlohmann::json& j);

private:
    std::map<std::string, Value> values_;
};

} // namespace privacy
