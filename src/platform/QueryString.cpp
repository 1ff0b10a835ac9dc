/*
 * Builds and takes apart key=value pairs joined with '&'. encode escapes keys and values
 * separately, so the '&' and '=' it adds itself are the only bare ones; decode relies on this by
 * splitting first and unescaping each part afterwards. append puts encode's result behind an
 * address, and withoutQuery shortens an address for display.
 */
#include "platform/QueryString.h"

#include "platform/WebAddress.h"

namespace platform {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads '+' as a space and %XX as one byte. A '%' without two hex digits after it is kept as it
// stands, so "100%" and "%4x" come through unchanged.
std::string unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

std::string QueryString::escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Without the unsigned cast, a byte of 0x80 or more could be negative and c >> 4 would
        // index outside kHex. The byte 0xC3 becomes "%C3".
        auto c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string QueryString::encode(const Fields& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Once a pair is written out holds at least its '=', so this test finds the first pair
        // even when its key and value are empty.
        if (!out.empty()) {
            out.push_back('&');
        }
        out += escape(key);
        out.push_back('=');
        out += escape(value);
    }
    return out;
}

std::string QueryString::append(std::string_view url, const Fields& fields) {
    std::string out(url);
    if (fields.empty()) {
        return out;
    }
    out.push_back(url.find('?') == std::string_view::npos ? '?' : '&');
    return out + encode(fields);
}

QueryString::Fields QueryString::decode(std::string_view encoded) {
    Fields fields;
    std::size_t start = 0;
    while (start < encoded.size()) {
        std::size_t end = encoded.find('&', start);
        if (end == std::string_view::npos) {
            end = encoded.size();
        }
        std::string_view pair = encoded.substr(start, end - start);
        // Empty pieces are dropped: "a=1&&b" gives a with "1" and b with an empty value.
        if (!pair.empty()) {
            std::size_t eq = pair.find('=');
            if (eq == std::string_view::npos) {
                fields.emplace_back(unescape(pair), "");
            } else {
                // Only the first '=' divides the pair, so "k=a=b" gives k the value "a=b".
                fields.emplace_back(unescape(pair.substr(0, eq)), unescape(pair.substr(eq + 1)));
            }
        }
        start = end + 1;
    }
    return fields;
}

std::string QueryString::withoutQuery(std::string_view url) {
    std::string shown = WebAddress::forLog(url);
    // With neither '?' nor '#' the search gives npos, and substr then keeps the whole text.
    return shown.substr(0, shown.find_first_of("?#"));
}

} // namespace platform
