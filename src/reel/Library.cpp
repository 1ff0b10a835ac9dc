/*
 * Stores symbols and art by name and turns them into live display objects. A symbol name given to
 * create() and a symbol placement given to createPlacement() both end in make(), which picks the
 * class, applies the placement and binds the symbol. The other placement kinds are built directly
 * in createPlacement(). An unknown symbol gives nullptr and a log line, so callers must be ready
 * for null.
 */
#include "reel/Library.h"

#include "platform/Log.h"
#include "reel/Art.h"
#include "reel/Clip.h"
#include "reel/Shape.h"
#include "reel/TextField.h"

namespace reel {

namespace {

// Applies what the placement kinds have in common. The name, filters and mouse flag are touched
// just when the placement sets them, so otherwise the object keeps its own values.
void applyPlacement(DisplayObject& o, const Placement& p, int frame) {
    if (!p.instanceName.empty()) {
        o.setName(p.instanceName);
    }
    PlacementState s = p.stateAt(frame);
    o.applyTimelineState(s.x, s.y, s.scaleX, s.scaleY, s.rotation, s.alpha, s.visible, s.color);
    if (!p.filters.empty()) {
        o.setFilters(p.filters);
    }
    o.setBlendMode(p.blend);
    if (p.mouseEnabled) {
        o.setMouseEnabled(*p.mouseEnabled);
    }
}

} // namespace

void Library::addSymbol(std::shared_ptr<Symbol> symbol) {
    // Without a class of its own a symbol is looked up in the registry under its name.
    if (symbol->className.empty()) {
        symbol->className = symbol->name;
    }
    // Copied first because the pointer is moved away in the next statement. A symbol already
    // stored under this name is replaced.
    auto name = symbol->name;
    symbols_[name] = std::move(symbol);
}

void Library::addArt(std::string name, ArtInfo info) {
    art_[std::move(name)] = std::move(info);
}

const Symbol* Library::findSymbol(std::string_view name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second.get();
}

const ArtInfo* Library::findArt(std::string_view name) const {
    auto it = art_.find(name);
    return it == art_.end() ? nullptr : &it->second;
}

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> names;
    for (const auto& [n, s] : symbols_) {
        names.push_back(n);
    }
    return names;
}

std::vector<std::string> Library::artNames() const {
    std::vector<std::string> names;
    for (const auto& [n, a] : art_) {
        names.push_back(n);
    }
    return names;
}

std::shared_ptr<Clip> Library::create(std::string_view symbolName) const {
    auto it = symbols_.find(symbolName);
    if (it == symbols_.end()) {
        platform::Log::line("[reel] the library has no symbol '", symbolName, "'");
        return nullptr;
    }
    return make(it->second, nullptr, 1);
}

std::shared_ptr<Clip> Library::make(const std::shared_ptr<const Symbol>& symbol,
                                    const Placement* placement, int frame) const {
    std::shared_ptr<Clip> clip;
    // The class name is tried first, then the symbol name; a plain Clip serves when neither is
    // registered.
    if (registry_ != nullptr) {
        clip = registry_->create(symbol->className);
        if (!clip && symbol->className != symbol->name) {
            clip = registry_->create(symbol->name);
        }
    }
    if (!clip) {
        clip = std::make_shared<Clip>();
    }
    int start = 1;
    if (placement != nullptr) {
        applyPlacement(*clip, *placement, frame);
        if (placement->mouseChildren) {
            clip->setMouseChildren(*placement->mouseChildren);
        }
        if (placement->handCursor) {
            clip->setButtonMode(true);
            clip->setUseHandCursor(true);
        }
        clip->setLoop(placement->loop);
        // A start label wins over the start frame number, and is resolved in the placed symbol.
        start = placement->startLabel.empty() ? placement->startFrame
                                              : symbol->frameOf(placement->startLabel);
    }
    // Binding comes last, so the clip already has its name, transform and loop setting when it
    // receives its symbol and start frame.
    clip->bind(symbol, this, start);
    return clip;
}

std::shared_ptr<DisplayObject> Library::createPlacement(const Placement& p, int frame) const {
    switch (p.kind) {
    case Placement::Kind::Symbol: {
        auto it = symbols_.find(p.ref);
        if (it == symbols_.end()) {
            platform::Log::line("[reel] the library has no symbol '", p.ref, "'");
            return nullptr;
        }
        return make(it->second, &p, frame);
    }
    case Placement::Kind::Art: {
        const ArtInfo* info = findArt(p.ref);
        // Unknown art still yields an object, with an empty path and bounds, so the placement
        // keeps its place in the display list.
        auto art = std::make_shared<Art>(p.ref, info ? info->path : std::string(),
                                         info ? info->viewBox : Rect{});
        if (info == nullptr) {
            platform::Log::line("[reel] the library has no art '", p.ref, "'");
        }
        applyPlacement(*art, p, frame);
        return art;
    }
    case Placement::Kind::Shape:
    case Placement::Kind::Area: {
        auto shape = std::make_shared<Shape>();
        shape->graphics() = p.shape;
        // An area is a shape that differs by this flag alone.
        shape->setHitArea(p.kind == Placement::Kind::Area);
        applyPlacement(*shape, p, frame);
        return shape;
    }
    case Placement::Kind::Text: {
        auto text = std::make_shared<TextField>(p.text);
        applyPlacement(*text, p, frame);
        return text;
    }
    }
    return nullptr;
}

} // namespace reel
