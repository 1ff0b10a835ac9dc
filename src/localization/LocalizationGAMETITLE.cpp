/*
 * Builds the game's text service and keeps the shared one. The constructor adds the languages, has
 * one chosen, then loads the reserve texts. A platform given to setSharedPlatform counts only for
 * a shared object not yet made, so it must come before instance().
 */
#include "localization/LocalizationGAMETITLE.h"

#include "localization/LanguageFiles.h"

namespace localization {

namespace {

std::unique_ptr<LocalizationGAMETITLE>& sharedSlot() {
    static std::unique_ptr<LocalizationGAMETITLE> shared;
    return shared;
}

std::optional<Localization::Platform>& sharedPlatform() {
    static std::optional<Localization::Platform> platform;
    return platform;
}

} // namespace

LocalizationGAMETITLE::LocalizationGAMETITLE(Platform platform)
    : Localization(2, MENU_ALIGNMENT_LEFT, std::move(platform)) {
    for (const auto& row : LanguageFiles::rows()) {
        addLanguage(LanguageFiles::gameFile(row.code), row.iconLabel, row.shortCode, row.longName);
    }
    loadCookiesOrUseOSlangOrSetDefault();
    std::optional<std::string> reserve;
    if (this->platform().readFile) {
        reserve = this->platform().readFile(LanguageFiles::gameFile(LanguageFiles::reserveCode()));
    }
    // An unreadable file still creates a reserve, an empty one.
    reserveDictionary(decodeFileBytes(reserve.value_or("")));
}

LocalizationGAMETITLE& LocalizationGAMETITLE::instance() {
    auto& shared = sharedSlot();
    if (!shared) {
        // The argument of value_or is evaluated even when a platform is set.
        shared = std::make_unique<LocalizationGAMETITLE>(
            sharedPlatform().value_or(Platform::fromServices()));
    }
    return *shared;
}

void LocalizationGAMETITLE::reset() {
    // References taken from instance() dangle after this.
    sharedSlot().reset();
    sharedPlatform().reset();
}

void LocalizationGAMETITLE::setSharedPlatform(Platform platform) {
    sharedPlatform() = std::move(platform);
}

} // namespace localization
