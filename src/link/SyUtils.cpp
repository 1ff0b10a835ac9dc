/*
 * Reads parameters out of instance names and XML, and searches the display tree for partner clips.
 * Both parsers pass their raw values through StringUtil::FormatStringType, so `3` arrives as an
 * integer and `box` as text. Name parameters can be inherited up the parent chain, while XML is
 * read recursively from its root element. The drop search is the one that changes its input: it
 * shortens the caller's list of names.
 */
#include "link/SyUtils.h"

#include "link/AlphaMC.h"
#include "link/StringUtil.h"
#include "platform/Log.h"
#include "reel/Clip.h"

#include <cmath>
#include <pugixml.hpp>

namespace links {

namespace {

std::string_view localName(std::string_view qualified) {
    auto colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

bool isNamespaceDeclaration(std::string_view name) {
    return name == "xmlns" || name.starts_with("xmlns:");
}

// Builds the tree depth first. Attributes become typed values and child elements are grouped by
// local name, in document order within each group. Text content is not read.
ConfigNode readElement(const pugi::xml_node& element, int depth) {
    ConfigNode node;
    for (const auto& attr : element.attributes()) {
        std::string_view name = attr.name();
        if (isNamespaceDeclaration(name)) {
            continue;
        }
        // Prefixes are dropped, so `a:x` and `b:x` share the key `x` and the later one replaces
        // the earlier.
        node.values[std::string(localName(name))] = StringUtil::FormatStringType(attr.value());
    }
    constexpr int kMaxDepth = 64; // configurations are a few levels deep; deeper is hostile
    for (const auto& child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // The root has depth 0, so an element at depth 64 keeps its attributes but loses its child
        // elements.
        if (depth >= kMaxDepth) {
            platform::Log::line("[SyUtils] configuration nested too deep; inner elements dropped");
            break;
        }
        node.lists[std::string(localName(child.name()))].push_back(readElement(child, depth + 1));
    }
    return node;
}

} // namespace

std::shared_ptr<reel::DisplayObject> SyUtils::getMcByPath(reel::DisplayObject& base,
                                                          std::string_view path) {
    std::shared_ptr<reel::DisplayObject> current = base.self();
    if (path.empty()) {
        return current;
    }
    while (true) {
        auto dot = path.find('.');
        std::string_view piece = path.substr(0, dot);
        // The check must come before the cast below, since a path can run on past a leaf.
        if (!current->isContainer()) {
            return nullptr;
        }
        current = static_cast<reel::Container&>(*current).childByName(piece);
        if (!current) {
            return nullptr;
        }
        if (dot == std::string_view::npos) {
            return current;
        }
        path.remove_prefix(dot + 1);
    }
}

// For `tar_box_2__n_3` the pieces are `tar_box_2` and `n_3`, giving tar = "box" and n = 3; the `2`
// is dropped. Because the cut is taken at the leftmost "__", `a___b` leaves the piece `_b`, which
// has an empty key.
Params SyUtils::get_param_by_name(std::string_view name) {
    Params params;
    while (true) {
        auto cut = name.find("__");
        std::string_view piece = name.substr(0, cut);
        auto first = piece.find('_');
        if (first != std::string_view::npos) {
            std::string_view rest = piece.substr(first + 1);
            // Without a second "_", find gives npos and substr takes the whole rest.
            std::string_view value = rest.substr(0, rest.find('_'));
            params.set(std::string(piece.substr(0, first)), StringUtil::FormatStringType(value));
        }
        if (cut == std::string_view::npos) {
            break;
        }
        name.remove_prefix(cut + 2);
    }
    return params;
}

// Recurses upward for as long as each name carries `parent` and has a parent object. A clip
// `x_1__parent_1` inside `x_2__y_5` gives x = 1 and y = 5, because its own keys win over inherited
// ones.
Params SyUtils::get_param_by_mc_name(const reel::DisplayObject& clip) {
    Params params = get_param_by_name(clip.name());
    if (params.has("parent") && clip.parent() != nullptr) {
        Params inherited = get_param_by_mc_name(*clip.parent());
        for (const auto& [key, value] : inherited.map()) {
            if (!params.has(key)) {
                params.set(key, value);
            }
        }
    }
    // Removed last because the test above needs it, and removed even when there was no parent
    // object to inherit from.
    params.erase("parent");
    return params;
}

ConfigNode SyUtils::ReadFromXML(std::string_view xml) {
    pugi::xml_document doc;
    auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!result) {
        platform::Log::line("[SyUtils] configuration is not XML: ", result.description(),
                            " at offset ", result.offset);
        return {};
    }
    pugi::xml_node root = doc.document_element();
    // The tree holds its own copies of names and values, so it outlives `doc`. A document without
    // a root element gives an empty tree.
    return root ? readElement(root, 0) : ConfigNode{};
}

std::shared_ptr<reel::DisplayObject> SyUtils::getShadowMC(const reel::Container& host,
                                                          const reel::DisplayObject* item) {
    if (item == nullptr) {
        return nullptr;
    }
    if (auto s = host.childByName(item->name() + "_shadow")) {
        return s;
    }
    if (!item->isContainer()) {
        return nullptr;
    }
    const auto& box = static_cast<const reel::Container&>(*item);
    if (auto s = box.childByName("shadow")) {
        return s;
    }
    for (const auto& child : box.children()) {
        const std::string& n = child->name();
        // The name tests are case-sensitive and match anywhere in the name, so even `snow` is
        // passed over for its "no".
        if (child->isClip() && n.find("no") == std::string::npos &&
            n.find("mc") == std::string::npos && n.find("MC") == std::string::npos) {
            return child;
        }
    }
    return nullptr;
}

std::shared_ptr<AlphaMC> SyUtils::getFirstAlphaMC(const reel::Container& container) {
    for (const auto& child : container.children()) {
        if (auto area = std::dynamic_pointer_cast<AlphaMC>(child)) {
            return area;
        }
    }
    return nullptr;
}

std::shared_ptr<reel::DisplayObject>
SyUtils::get_tar_mc_by_alphaMC(const reel::Container& container, std::string_view name) {
    if (!name.empty()) {
        if (auto named = container.childByName(name)) {
            return named;
        }
    }
    return getFirstAlphaMC(container);
}

// A child that has the name but is not a clip fails the cast, and the search by frame count takes
// over.
std::shared_ptr<reel::Clip> SyUtils::getRealyMCByMaxFrame(const reel::Container& clip,
                                                          std::string_view name) {
    if (!name.empty()) {
        if (auto named = std::dynamic_pointer_cast<reel::Clip>(clip.childByName(name))) {
            return named;
        }
    }
    std::shared_ptr<reel::Clip> best;
    for (const auto& child : clip.children()) {
        if (!child->isClip()) {
            continue;
        }
        auto c = std::static_pointer_cast<reel::Clip>(child);
        // The strict comparison keeps the earlier clip on a tie: with 5, 9 and 9 frames the second
        // child wins. With no child clips the result is null.
        if (!best || c->totalFrames() > best->totalFrames()) {
            best = c;
        }
    }
    return best;
}

std::shared_ptr<reel::Clip> SyUtils::get_first_mc_by_prefix(const reel::Container& container,
                                                            std::string_view prefix) {
    for (const auto& child : container.children()) {
        if (child->isClip() && child->name().starts_with(prefix)) {
            return std::static_pointer_cast<reel::Clip>(child);
        }
    }
    return nullptr;
}

// List order decides, not distance: the first name within reach is taken even if a later one is
// nearer. Removing it from the caller's list means the same entry cannot be hit again.
std::shared_ptr<reel::DisplayObject> SyUtils::takeDropNear(std::vector<std::string>& names,
                                                           reel::Point p, double fireDistance,
                                                           const Find& find, const Anchor& anchor) {
    for (auto it = names.begin(); it != names.end(); ++it) {
        auto t = find(*it);
        if (!t) {
            platform::Log::line("[MulFetchGoodHelp]the down name is not exist,the down name:", *it);
            continue;
        }
        // The distance is measured in the target's own space, so scaling the target scales its
        // reach on the stage.
        reel::Point local = t->globalToLocal(p);
        reel::Point a = anchor(*t);
        // The limit itself is outside: offsets of 30 and 40 give 50, which misses a fireDistance
        // of 50.
        if (std::hypot(local.x - a.x, local.y - a.y) < fireDistance) {
            // The erase invalidates `it`, so the loop must be left at once.
            names.erase(it);
            return t;
        }
    }
    return nullptr;
}

} // namespace links
