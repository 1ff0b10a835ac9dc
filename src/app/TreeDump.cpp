/*
 * Writes the display list as JSON, along with the tick, the current step and the game state.
 * `document` gathers the top level and calls `node` for the stage; `build` then walks down the
 * tree and hands each object's extents back up, so a container's bounds come from its children.
 * Positions are given in stage units, so a reader can aim a pointer at them without knowing the
 * transforms. `write` puts the text into a file and logs the outcome.
 */
#include "app/TreeDump.h"

#include "framework/GestureSource.h"
#include "platform/Log.h"
#include "reel/Art.h"
#include "reel/Clip.h"
#include "reel/Library.h"
#include "reel/Picture.h"
#include "reel/Shape.h"
#include "reel/Stage.h"
#include "reel/TextField.h"
#include "reel/TextFit.h"
#include "reel/TextLayout.h"
#include "shell/GameMain.h"
#include "steps/DataVo.h"

#include <cmath>
#include <cxxabi.h>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

namespace app {

namespace {

using nlohmann::json;

double round2(double v) {
    // JSON has no NaN or infinity, so those become 0; 3.14159 becomes 3.14.
    return std::isfinite(v) ? std::round(v * 100) / 100 : 0;
}

json rect(const reel::Rect& r) {
    return json::array({round2(r.x), round2(r.y), round2(r.width), round2(r.height)});
}

std::string runtimeType(const reel::DisplayObject& o) {
    const char* mangled = typeid(o).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller must release with free. If it
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

const char* kindOf(const reel::DisplayObject& o) {
    // Asked before isContainer, so that a clip with children is reported as a clip.
    if (o.isClip()) {
        return "clip";
    }
    if (o.isContainer()) {
        return "container";
    }
    if (auto* shape = dynamic_cast<const reel::Shape*>(&o)) {
        return shape->isHitArea() ? "area" : "shape";
    }
    if (dynamic_cast<const reel::TextField*>(&o) != nullptr) {
        return "text";
    }
    if (dynamic_cast<const reel::Art*>(&o) != nullptr ||
        dynamic_cast<const reel::Picture*>(&o) != nullptr) {
        return "image";
    }
    return "shape";
}

bool isArea(const reel::DisplayObject& o) {
    auto* shape = dynamic_cast<const reel::Shape*>(&o);
    return shape != nullptr && shape->isHitArea();
}

// Does the pointer reach this object: it takes pointer events and no container above keeps
// them for itself.
bool takesPointer(const reel::DisplayObject& o) {
    // Only the object's own mouseEnabled counts; from the containers above, only mouseChildren is
    // asked.
    if (!o.mouseEnabled()) {
        return false;
    }
    for (const reel::Container* p = o.parent(); p != nullptr; p = p->parent()) {
        if (!p->mouseChildren()) {
            return false;
        }
    }
    return true;
}

json gestureJson(const framework::Gesture& g) {
    json out;
    out["kind"] = framework::Gesture::kindName(g.kind);
    json points = json::array();
    for (const auto& p : g.points) {
        points.push_back(json::array({round2(p.x), round2(p.y)}));
    }
    out["points"] = points;
    // Readers must look at `kind` first: these two keys exist only for a rub, and `degrees` only
    // for a tilt.
    if (g.kind == framework::Gesture::Kind::Rub) {
        out["area"] = rect(g.area);
        out["moves"] = g.moves;
    }
    if (g.kind == framework::Gesture::Kind::Tilt) {
        out["degrees"] = g.degrees;
    }
    out["text"] = g.describe();
    return out;
}

void textFields(const reel::TextField& t, const reel::Matrix& toStage, json& out) {
    const reel::TextLayout& layout = t.layout();
    const reel::Rect& box = t.box();
    out["text"] = t.text();
    out["box"] = rect(toStage.apply(box));
    // The format's own size, not scaled by `toStage` as the box and extent are.
    out["size"] = round2(t.defaultFormat().size.value_or(reel::TextLayout::kDefaultSize));
    out["lines"] = layout.lineCount();
    out["extent"] = rect(toStage.apply(layout.extent()));
    // The text fits when its lines, with the gutter all round, stay inside the box: the
    // measure the text fitting uses.
    bool spills = reel::TextFit::overflows(t, 2 * reel::TextLayout::kGutter);
    // Empty text doesn't count as overflowing. A single-line field that was laid out on several
    // lines does, even if they would fit the box.
    out["overflow"] = !t.text().empty() && (spills || (!t.multiline() && layout.lineCount() > 1));
    out["missingGlyphs"] = reel::TextFit::missingGlyphs(t);
}

struct Built {
    json node;
    reel::Rect drawn; // visible extent in stage units
    reel::Rect areas; // target areas below, for a container that draws nothing
};

// Builds the node of one object and, by recursion, of those below it. `drawn` and `areas` travel
// up separately so that an invisible target area doesn't widen the bounds of a container that
// draws something.
Built build(const reel::DisplayObject& o) {
    Built b;
    json& n = b.node;
    reel::Matrix toStage = o.globalMatrix();
    const auto* clip = o.isClip() ? static_cast<const reel::Clip*>(&o) : nullptr;
    const reel::Symbol* symbol = clip != nullptr ? clip->symbol() : nullptr;
    n["name"] = o.name();
    n["symbol"] = symbol != nullptr ? json(symbol->name) : json(nullptr);
    const reel::Library* library = clip != nullptr ? clip->library() : nullptr;
    // A symbol whose class is in the registry is reported under that class name; any other object
    // shows its C++ type.
    bool bound = symbol != nullptr && library != nullptr && library->registry() != nullptr &&
                 library->registry()->has(symbol->className);
    n["class"] = bound ? symbol->className : runtimeType(o);
    n["kind"] = kindOf(o);
    // The object's own flag and alpha, not combined with its parents': a visible child of a hidden
    // container still says true.
    n["visible"] = o.visible();
    n["alpha"] = round2(o.alpha());
    n["mouse"] = takesPointer(o);
    json children = json::array();
    if (o.isContainer()) {
        for (const auto& c : static_cast<const reel::Container&>(o).children()) {
            Built child = build(*c);
            // A hidden child counts for nothing; a transparent one draws nothing, but its target
            // areas still take the pointer.
            if (c->visible() && c->alpha() > 0) {
                b.drawn = b.drawn.united(child.drawn);
            }
            if (c->visible()) {
                b.areas = b.areas.united(child.areas);
            }
            children.push_back(std::move(child.node));
        }
        // A container with only a target area at (100, 100), 50 by 50, gets that as its bounds.
        // Its parent then counts it as drawn, provided it is visible and not fully transparent.
        if (b.drawn.isEmpty()) {
            b.drawn = b.areas;
        }
    } else if (isArea(o)) {
        b.areas = toStage.apply(o.localBounds());
    } else {
        b.drawn = toStage.apply(o.localBounds());
    }
    // An area by itself has left `drawn` empty, so its own bounds come from `areas`.
    n["bounds"] = rect(b.drawn.isEmpty() && isArea(o) ? b.areas : b.drawn);
    if (clip != nullptr) {
        n["frame"] = clip->currentFrame();
        n["frames"] = clip->totalFrames();
        std::string label = clip->currentLabel();
        n["label"] = label.empty() ? json(nullptr) : json(label);
        n["playing"] = clip->isPlaying();
    }
    if (auto* text = dynamic_cast<const reel::TextField*>(&o)) {
        textFields(*text, toStage, n);
    }
    if (auto* source = dynamic_cast<const framework::GestureSource*>(&o)) {
        auto g = source->gesture();
        // `waiting` is there for each gesture source, while `gesture` is added only when there is
        // one to make.
        n["waiting"] = g.has_value();
        if (g) {
            n["gesture"] = gestureJson(*g);
        }
    }
    n["children"] = std::move(children);
    return b;
}

} // namespace

json TreeDump::node(const reel::DisplayObject& object) {
    return build(object).node;
}

json TreeDump::document(reel::Stage& stage) {
    json doc;
    doc["tick"] = stage.tickCount();
    auto* root = shell::GameMain::instance();
    auto* controller = root != nullptr ? root->stepController() : nullptr;
    // A negative index is treated like a missing controller: `step` is null.
    if (controller != nullptr && controller->currentIndex() >= 0) {
        doc["step"] = {{"index", controller->currentIndex()},
                       {"class", controller->currentClass()}};
    } else {
        doc["step"] = nullptr;
    }
    // Made an object up front, so that it can't come out as null.
    json state = json::object();
    for (const auto& [key, value] : steps::DataVo::data()) {
        state[key] = value;
    }
    // Written after the loop, so it replaces an entry of the same name in the data.
    state["select_bow"] = steps::DataVo::select_bow();
    doc["state"] = std::move(state);
    doc["stage"] = node(stage);
    return doc;
}

bool TreeDump::write(reel::Stage& stage, const std::string& file) {
    // nlohmann's json keeps object keys sorted, so the order of the assignments above doesn't show
    // in the file.
    std::string text = document(stage).dump(1) + "\n";
    std::ofstream out(file, std::ios::trunc);
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) ||
        !out.flush()) {
        platform::Log::line("[host] dump ", file, ": cannot write it");
        return false;
    }
    platform::Log::line("[host] dump ", file, " at tick ", stage.tickCount());
    return true;
}

} // namespace app
