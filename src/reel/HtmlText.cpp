/*
 * Turns a small HTML subset into plain text and a list of runs that say which byte ranges carry
 * which formatting. parse goes through the input once: stretches of text pass through decode, and
 * tags pass through parseTag onto a stack of open elements. An element becomes a run when it
 * closes, so inner runs come before outer ones, and each holds only what its own tag set. Input
 * that parseTag cannot read as a tag falls back to literal text.
 */
#include "reel/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace reel {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) {
        // The cast matters: std::tolower is undefined for negative values, which bytes of UTF-8
        // text can be where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Writes one to four bytes by size of the code point: 0xA0 becomes C2 A0. Values from 0x110000 up
// add nothing.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes entities in a piece of text or an attribute value.
std::string decode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        std::size_t semi = s.find(';', i);
        // A semicolon far away belongs to ordinary text, so the ampersand is kept as a character.
        if (semi == std::string_view::npos || semi - i > 10) {
            out += '&';
            continue;
        }
        std::string name(s.substr(i + 1, semi - i - 1));
        std::optional<unsigned long> cp;
        if (name == "amp") {
            cp = '&';
        } else if (name == "lt") {
            cp = '<';
        } else if (name == "gt") {
            cp = '>';
        } else if (name == "quot") {
            cp = '"';
        } else if (name == "apos") {
            cp = '\'';
        } else if (name == "nbsp") {
            cp = 0xA0;
        } else if (name.size() > 1 && name[0] == '#') {
            char* end = nullptr;
            bool hex = name[1] == 'x' || name[1] == 'X';
            unsigned long v = std::strtoul(name.c_str() + (hex ? 2 : 1), &end, hex ? 16 : 10);
            // The whole name must be digits, so "&#12x;" is refused. "&#x;" parses as 0 and is
            // refused by v > 0, and an overflowing number exceeds the upper limit.
            if (end != nullptr && *end == '\0' && v > 0 && v < 0x110000) {
                cp = v;
            }
        }
        // Since i has not moved, the rest of an unknown entity is copied as it stands and "&foo;"
        // comes out unchanged.
        if (!cp) {
            out += '&';
            continue;
        }
        appendUtf8(out, *cp);
        // Leaves i on the semicolon; the loop's own step passes it.
        i = semi;
    }
    return out;
}

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attrs;

    // The first of several equal attributes wins. parseTag stores names in lower case, so key must
    // be lower case too.
    std::optional<std::string> attr(std::string_view key) const {
        for (const auto& [k, v] : attrs) {
            if (k == key) {
                return v;
            }
        }
        return std::nullopt;
    }
};

// Parses "<...>" content (without the brackets).
std::optional<Tag> parseTag(std::string_view body) {
    Tag tag;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) {
            ++i;
        }
    };
    skip();
    if (i < body.size() && body[i] == '/') {
        tag.closing = true;
        ++i;
    }
    std::size_t start = i;
    // The caller cuts at the first '>', so "1 <x <b>" arrives here as "x <b". Refusing it lets the
    // real <b> be found later.
    if (body.find('<') != std::string_view::npos || i >= body.size() ||
        !std::isalpha(static_cast<unsigned char>(body[i]))) {
        return std::nullopt; // "a < b": text, not a tag
    }
    while (i < body.size() && std::isalnum(static_cast<unsigned char>(body[i]))) {
        ++i;
    }
    tag.name = lower(body.substr(start, i - start));
    while (true) {
        skip();
        // A slash between attributes ends the tag, which covers "br/" and "br /".
        if (i >= body.size() || body[i] == '/') {
            break;
        }
        std::size_t ks = i;
        while (i < body.size() && body[i] != '=' && body[i] != '/' &&
               !std::isspace(static_cast<unsigned char>(body[i]))) {
            ++i;
        }
        std::string key = lower(body.substr(ks, i - ks));
        skip();
        std::string value;
        // An attribute without '=' is stored with an empty value, which attr still reports as
        // present.
        if (i < body.size() && body[i] == '=') {
            ++i;
            skip();
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                std::size_t vs = i;
                while (i < body.size() && body[i] != q) {
                    ++i;
                }
                value = decode(body.substr(vs, i - vs));
                // Steps over the closing quote. Without one, the value runs to the end of the tag.
                if (i < body.size()) {
                    ++i;
                }
            } else {
                std::size_t vs = i;
                // Only a space ends an unquoted value, so href=a/b keeps its slash.
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) {
                    ++i;
                }
                value = decode(body.substr(vs, i - vs));
            }
        }
        if (key.empty()) {
            ++i;
            continue;
        }
        tag.attrs.emplace_back(key, value);
    }
    return tag;
}

// Accepts six hex digits with or without '#': "#FF8000" gives 0xFF8000, while "#F80" and "red"
// give nothing.
std::optional<std::uint32_t> parseColor(const std::string& s) {
    std::string_view v = s;
    if (!v.empty() && v[0] == '#') {
        v.remove_prefix(1);
    }
    if (v.size() != 6) {
        return std::nullopt;
    }
    char* end = nullptr;
    std::string hex(v);
    unsigned long c = std::strtoul(hex.c_str(), &end, 16);
    if (end == nullptr || *end != '\0') {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(c);
}

} // namespace

HtmlText::Parsed HtmlText::parse(std::string_view html) {
    Parsed out;
    struct Open {
        std::string name;
        std::size_t begin;
        TextFormat format;
        bool link;
    };
    std::vector<Open> open;
    std::size_t paragraphBreak = std::string::npos; // where a </p> added its line break
    // Pops the innermost element and records its run. at was measured before the paragraph's line
    // break is added, so that break lies outside the paragraph's own run but inside runs of
    // elements around it.
    auto close = [&](std::size_t at) {
        Open o = open.back();
        open.pop_back();
        if (o.name == "p" && !out.text.empty() && out.text.back() != '\n') {
            out.text += '\n';
            paragraphBreak = out.text.size();
        }
        // Empty runs and those that set nothing are dropped, such as a <p> without align. A link
        // is kept even without an address.
        if (at > o.begin && !(o.format == TextFormat{} && !o.link)) {
            out.runs.push_back({o.begin, at, o.format, o.link});
        }
    };
    std::size_t i = 0;
    while (i < html.size()) {
        if (html[i] != '<') {
            std::size_t next = html.find('<', i);
            if (next == std::string_view::npos) {
                next = html.size();
            }
            out.text += decode(html.substr(i, next - i));
            i = next;
            continue;
        }
        std::size_t end = html.find('>', i);
        std::optional<Tag> tag;
        if (end != std::string_view::npos) {
            tag = parseTag(html.substr(i + 1, end - i - 1));
        }
        if (!tag) {
            // Only the bracket is consumed; what follows is scanned again and may still hold a
            // valid tag.
            out.text += '<';
            ++i;
            continue;
        }
        i = end + 1;
        const std::string& n = tag->name;
        // Tested before the closing case, so "</br>" breaks the line as well.
        if (n == "br") {
            out.text += '\n';
            continue;
        }
        if (tag->closing) {
            // Close up to the matching tag; a stray closing tag is ignored.
            for (std::size_t k = open.size(); k-- > 0;) {
                if (open[k].name == n) {
                    // Elements opened inside end with it: in "<b><i>x</b>y" both runs stop after
                    // x, and a later </i> finds no match.
                    while (open.size() > k) {
                        close(out.text.size());
                    }
                    break;
                }
            }
            continue;
        }
        TextFormat f;
        bool link = false;
        if (n == "b") {
            f.bold = true;
        } else if (n == "i") {
            f.italic = true;
        } else if (n == "u") {
            f.underline = true;
        } else if (n == "font") {
            if (auto c = tag->attr("color")) {
                f.color = parseColor(*c);
            }
            if (auto s = tag->attr("size")) {
                // atof gives 0 for text without a number, which leaves the size unset.
                double v = std::atof(s->c_str());
                if (v > 0) {
                    f.size = v;
                }
            }
            if (auto face = tag->attr("face"); face && !face->empty()) {
                f.font = *face;
            }
        } else if (n == "a") {
            link = true;
            if (auto href = tag->attr("href")) {
                f.url = *href;
            }
        } else if (n == "p") {
            if (auto a = tag->attr("align")) {
                std::string v = lower(*a);
                f.align = v == "center"  ? TextFormat::Align::Center
                          : v == "right" ? TextFormat::Align::Right
                                         : TextFormat::Align::Left;
            }
        } else {
            continue; // unknown tag: dropped, its text kept
        }
        open.push_back({n, out.text.size(), f, link});
    }
    // Elements never closed in the input reach to the end of the text.
    while (!open.empty()) {
        close(out.text.size());
    }
    // The last paragraph ends the text; it opens no empty line after it.
    if (paragraphBreak == out.text.size()) {
        // Equal sizes mean nothing was added after the break. For "<b><p>x</p></b>" the bold run
        // ended at 2 and is pulled back to 1 with the text.
        out.text.pop_back();
        for (auto& r : out.runs) {
            r.end = std::min(r.end, out.text.size());
        }
    }
    return out;
}

} // namespace reel
