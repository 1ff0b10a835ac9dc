#pragma once

#include "reel/ArtInfo.h"
#include "reel/ClassRegistry.h"
#include "reel/Symbol.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reel {

class Clip;
class DisplayObject;

// The clip library: symbols and art by name, and the classes bound to them. It makes the
// instances that timelines and code ask for. It must outlive every clip made from it.
class Library {
public:
    Library() = default;
    explicit Library(const ClassRegistry* registry) : registry_(registry) {}

    void setRegistry(const ClassRegistry* registry) { registry_ = registry; }
    const ClassRegistry* registry() const { return registry_; }

    // Symbols and art, as the loader or a test fixture gives them.
    void addSymbol(std::shared_ptr<Symbol> symbol);
    void addArt(std::string name, ArtInfo info);
    const Symbol* findSymbol(std::string_view name) const;
    const ArtInfo* findArt(std::string_view name) const;
    bool hasSymbol(std::string_view name) const { return findSymbol(name) != nullptr; }
    std::vector<std::string> symbolNames() const;
    std::vector<std::string> artNames() const;

    // A new instance of a symbol with its first frame built and its class attached, or nullptr
    // (one log line) when the library has no such symbol.
    std::shared_ptr<Clip> create(std::string_view symbolName) const;
    // The display object of a placement at a frame of its span, ready to be added.
    std::shared_ptr<DisplayObject> createPlacement(const Placement& placement, int frame) const;

private:
    std::shared_ptr<Clip> make(const std::shared_ptr<const Symbol>& symbol,
                               const Placement* placement, int frame) const;

    const ClassRegistry* registry_ = nullptr;
    std::map<std::string, std::shared_ptr<const Symbol>, std::less<>> symbols_;
    std::map<std::string, ArtInfo, std::less<>> art_;
};

} // namespace reel
