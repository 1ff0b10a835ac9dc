/*
 * Hands out popup art by name from the library set with setLibrary(). getPic() and getVec() check
 * the name against their own list before art() asks the library. Until a library is set, every
 * request gives null, so callers must test the result.
 */
#include "privacy/elements/PubPicBase.h"

#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/Library.h"

#include <array>

namespace privacy::elements {

namespace {
// A new picture needs its name here as well as in the library, or getPic() refuses it.
constexpr std::array<std::string_view, 5> kPictures = {"BmpBgDark", "BmpBgHoney", "BmpBtnHoney",
                                                       "BmpFlagUp", "BmpFlagDown"};
constexpr std::array<std::string_view, 2> kVectors = {"VecBgHoney", "VecBgBlue"};
} // namespace

PubPicBase& PubPicBase::INS() {
    static PubPicBase base;
    return base;
}

bool PubPicBase::isPicture(std::string_view name) {
    for (auto n : kPictures) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

bool PubPicBase::isVector(std::string_view name) {
    for (auto n : kVectors) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<reel::Clip> PubPicBase::art(std::string_view symbol) const {
    // The null test must come first, as elements may ask before a library is set.
    if (library_ == nullptr || !library_->hasSymbol(symbol)) {
        return nullptr;
    }
    return library_->create(symbol);
}

std::shared_ptr<reel::DisplayObject> PubPicBase::getPic(std::string_view name) const {
    // The list keeps element art such as "McAge9" from being shown as a picture.
    return isPicture(name) ? art(name) : nullptr;
}

std::shared_ptr<reel::DisplayObject> PubPicBase::getVec(std::string_view name) const {
    return isVector(name) ? art(name) : nullptr;
}

} // namespace privacy::elements
