#pragma once

#include "link/ConfigNode.h"
#include "link/Params.h"
#include "reel/Point.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reel {
class Clip;
class Container;
class DisplayObject;
} // namespace reel

namespace links {

class AlphaMC;

// The lookups and parsers that components use to read their configuration and find their
// partner clips. Stateless; a lookup that finds nothing gives nullptr, never an error.
//
// "First" child means the lowest in the container's child order (back to front); a child by name
// is the first with that instance name.
class SyUtils {
public:
    // Follows a dotted path of instance names down from `base`, one level per name. The empty
    // path gives `base` itself; a missing piece gives nullptr.
    static std::shared_ptr<reel::DisplayObject> getMcByPath(reel::DisplayObject& base,
                                                            std::string_view path);
    // The parameters of an instance name: pieces cut at each "__" (left to right, no overlap); a
    // piece without "_" is ignored; otherwise key = text before the first "_", value = text up to
    // the second "_" (or the end), typed; a later piece wins over an earlier one.
    static Params get_param_by_name(std::string_view name);
    // The parameters of a clip's name; with the key `parent`, keys the name does not give come
    // from the host's parameters (computed the same way). `parent` itself is never in the result.
    static Params get_param_by_mc_name(const reel::DisplayObject& clip);
    // The root element of an XML document as a configuration tree, texts typed. A document that
    // does not parse gives an empty tree and a log line.
    static ConfigNode ReadFromXML(std::string_view xml);

    // An item's shadow: the host's child "<item>_shadow", else the item's child "shadow", else the
    // item's first child clip whose name contains none of "no", "mc" and "MC".
    static std::shared_ptr<reel::DisplayObject> getShadowMC(const reel::Container& host,
                                                            const reel::DisplayObject* item);
    // The first child that is a target area.
    static std::shared_ptr<AlphaMC> getFirstAlphaMC(const reel::Container& container);
    // The child named `name` when given and present, else the first target area.
    static std::shared_ptr<reel::DisplayObject>
    get_tar_mc_by_alphaMC(const reel::Container& container, std::string_view name = {});
    // The child clip named `name`, else the child clip with the most frames (the first on a tie).
    static std::shared_ptr<reel::Clip> getRealyMCByMaxFrame(const reel::Container& clip,
                                                            std::string_view name);
    // The first child clip whose name begins with `prefix`.
    static std::shared_ptr<reel::Clip> get_first_mc_by_prefix(const reel::Container& container,
                                                              std::string_view prefix);

    // The drop of a carried item: the first of `names` (found by `find`) whose anchor point
    // (`anchor`, in its own space) lies within `fireDistance` of stage point `p`, taken out of
    // `names`. A name that finds nothing is logged and passed over; nullptr when none is near.
    using Find = std::function<std::shared_ptr<reel::DisplayObject>(const std::string&)>;
    using Anchor = std::function<reel::Point(const reel::DisplayObject&)>;
    static std::shared_ptr<reel::DisplayObject> takeDropNear(std::vector<std::string>& names,
                                                             reel::Point p, double fireDistance,
                                                             const Find& find,
                                                             const Anchor& anchor);
};

} // namespace links
