#pragma once

#include <memory>
#include <string_view>

namespace reel {
class Clip;
class DisplayObject;
class Library;
} // namespace reel

namespace privacy::elements {

// The built-in popup art, one per process: the pictures "BmpBgDark", "BmpBgHoney",
// "BmpBtnHoney", "BmpFlagUp", "BmpFlagDown" and the vectors "VecBgHoney", "VecBgBlue", plus
// the element art clips, all from the clip library. A name it does not hold gives nothing.
class PubPicBase {
public:
    static PubPicBase& INS();

    void setLibrary(const reel::Library* library) { library_ = library; }
    const reel::Library* library() const { return library_; }

    std::shared_ptr<reel::DisplayObject> getPic(std::string_view name) const;
    std::shared_ptr<reel::DisplayObject> getVec(std::string_view name) const;
    // An element's art clip (McScroll, McAge9, ...), or nothing.
    std::shared_ptr<reel::Clip> art(std::string_view symbol) const;

    static bool isPicture(std::string_view name);
    static bool isVector(std::string_view name);

private:
    PubPicBase() = default;
    const reel::Library* library_ = nullptr;
};

} // namespace privacy::elements
