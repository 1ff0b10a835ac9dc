#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Query strings and url-encoded form bodies: every byte outside A-Z a-z 0-9 - . _ ~ is
// percent-encoded (a space too, as %20), pairs joined with '&'.
class QueryString {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static std::string escape(std::string_view text);
    static std::string encode(const Fields& fields);
    // url + '?' + fields, or + '&' when the url already has a query.
    static std::string append(std::string_view url, const Fields& fields);
    // Decodes an encoded body back into fields ('+' reads as a space); for tests and tools.
    static Fields decode(std::string_view encoded);
    // The address without its query and fragment, and without credentials, for log lines.
    static std::string withoutQuery(std::string_view url);
};

} // namespace platform
