/*
 * Reads the state entries from the command line and writes them into the shared game data. `parse`
 * stops at the first error and returns no entries at all, so `apply` gets only a complete list.
 */
#include "app/StatePreset.h"

#include "steps/DataVo.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace app {

std::optional<StatePreset::Entries> StatePreset::parse(const std::string& text,
                                                       std::string& error) {
    Entries out;
    std::istringstream in(text);
    std::string item;
    auto fail = [&](const std::string& why) {
        error = "--state: " + why;
        return std::nullopt;
    };
    if (text.empty()) {
        return fail("expects KEY=VALUE[,KEY=VALUE...]");
    }
    while (std::getline(in, item, ',')) {
        auto eq = item.find('=');
        if (eq == std::string::npos) {
            return fail("'" + item + "' is not KEY=VALUE");
        }
        // Split at the first '=': `a=b=1` has the value `b=1`, which then fails as a number.
        std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        if (key.empty()) {
            return fail("'" + item + "' has no key");
        }
        // unsigned char, because isalnum is undefined for negative values.
        for (unsigned char c : key) {
            if (std::isalnum(c) == 0 && c != '_') {
                return fail("the key '" + key + "' is not letters, digits and '_'");
            }
        }
        int v = 0;
        const char* end = value.data() + value.size();
        // Takes a minus sign but no plus or leading space. `4x` stops short of `end`, and a value
        // too large for int sets `ec`.
        auto [ptr, ec] = std::from_chars(value.data(), end, v);
        if (value.empty() || ec != std::errc() || ptr != end) {
            return fail("the value of '" + key + "' is not a whole number: '" + value + "'");
        }
        out.emplace_back(std::move(key), v);
    }
    // getline yields no item after a final comma, so `a=1,` would pass the loop.
    if (text.back() == ',') {
        return fail("an empty entry after the last ','");
    }
    return out;
}

void StatePreset::apply(const Entries& entries) {
    for (const auto& [key, value] : entries) {
        if (key == "select_bow") {
            steps::DataVo::select_bow() = value;
        } else {
            steps::DataVo::set(key, value);
        }
    }
}

} // namespace app
