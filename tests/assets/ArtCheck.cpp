#include "ArtCheck.h"

#include <array>
#include <cstring>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

namespace assets {

namespace {

std::string_view localName(const char* name) {
    std::string_view view(name);
    const auto colon = view.find(':');
    return colon == std::string_view::npos ? view : view.substr(colon + 1);
}

bool wordsAllowed(const std::string& fileName) {
    return fileName.starts_with("title_logo");
}

void checkViewBox(const pugi::xml_node& svg, std::vector<std::string>& out) {
    const pugi::xml_attribute viewBox = svg.attribute("viewBox");
    if (!viewBox) {
        out.push_back("no viewBox");
        return;
    }
    std::string text = viewBox.value();
    for (char& c : text) {
        if (c == ',') {
            c = ' ';
        }
    }
    std::istringstream in(text);
    std::array<double, 4> box{};
    for (double& v : box) {
        if (!(in >> v)) {
            out.push_back(std::string("unreadable viewBox \"") + viewBox.value() + "\"");
            return;
        }
    }
    for (int i = 2; i < 4; ++i) {
        if (!(box[i] >= ArtCheck::kMinSize && box[i] <= ArtCheck::kMaxSize)) {
            std::ostringstream msg;
            msg << "viewBox " << (i == 2 ? "width " : "height ") << box[i] << " outside "
                << ArtCheck::kMinSize << " to " << ArtCheck::kMaxSize;
            out.push_back(msg.str());
        }
    }
}

// A url(...) inside an attribute value that points outside the file.
bool hasExternalUrl(std::string_view value) {
    std::size_t at = 0;
    while ((at = value.find("url(", at)) != std::string_view::npos) {
        at += 4;
        while (at < value.size() && (value[at] == ' ' || value[at] == '\'' || value[at] == '"')) {
            ++at;
        }
        if (at >= value.size() || value[at] != '#') {
            return true;
        }
    }
    return false;
}

void checkElements(const pugi::xml_node& root, bool words, std::vector<std::string>& out) {
    static constexpr std::array<std::string_view, 5> kBanned = {"image", "script", "foreignObject",
                                                                "filter", "style"};
    static constexpr std::array<std::string_view, 3> kWords = {"text", "tspan", "textPath"};
    for (const pugi::xpath_node& found : root.select_nodes("descendant-or-self::*")) {
        const pugi::xml_node node = found.node();
        const std::string_view name = localName(node.name());
        for (std::string_view banned : kBanned) {
            if (name == banned) {
                out.push_back("<" + std::string(name) + "> not allowed");
            }
        }
        if (!words) {
            for (std::string_view word : kWords) {
                if (name == word) {
                    out.push_back("<" + std::string(name) +
                                  "> not allowed (words only in the title logo)");
                }
            }
        }
        for (const pugi::xml_attribute& attr : node.attributes()) {
            const std::string_view attrName = localName(attr.name());
            const std::string_view value = attr.value();
            if (attrName == "href" && !value.starts_with("#")) {
                out.push_back("external reference href=\"" + std::string(value) + "\"");
            } else if (hasExternalUrl(value)) {
                out.push_back("external reference " + std::string(attr.name()) + "=\"" +
                              std::string(value) + "\"");
            }
        }
    }
}

void checkDrawable(const std::string& svgText, std::vector<std::string>& out) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()),
                                                   svgText.size(), &error);
    if (handle == nullptr) {
        out.push_back(std::string("librsvg cannot load it: ") +
                      (error != nullptr ? error->message : "unknown error"));
    } else {
        g_object_unref(handle);
    }
    if (error != nullptr) {
        g_error_free(error);
    }
}

} // namespace

std::vector<std::string> ArtCheck::problems(const std::string& fileName,
                                            const std::string& svgText) {
    std::vector<std::string> out;
    if (svgText.size() >= kMaxBytes) {
        out.push_back(std::to_string(svgText.size()) + " bytes, limit " +
                      std::to_string(kMaxBytes));
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(svgText.data(), svgText.size());
    if (!parsed) {
        out.push_back(std::string("not well-formed XML: ") + parsed.description());
        return out;
    }
    const pugi::xml_node svg = doc.document_element();
    if (localName(svg.name()) != "svg") {
        out.push_back(std::string("root element is <") + svg.name() + ">, not <svg>");
        return out;
    }
    checkViewBox(svg, out);
    checkElements(svg, wordsAllowed(fileName), out);
    checkDrawable(svgText, out);
    return out;
}

} // namespace assets
