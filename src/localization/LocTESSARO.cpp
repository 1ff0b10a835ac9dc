/*
 * Registers the promotion files as the rows of a text service, chooses a language among them and
 * loads the reserve texts. One shared instance is built on the first INS() call, from the platform
 * set beforehand or else from the host's services.
 */
#include "localization/LocTESSARO.h"

#include "localization/LanguageFiles.h"

#include <optional>

namespace localization {

namespace {

std::unique_ptr<LocTESSARO>& sharedSlot() {
    static std::unique_ptr<LocTESSARO> shared;
    return shared;
}

std::optional<Localization::Platform>& sharedPlatform() {
    static std::optional<Localization::Platform> platform;
    return platform;
}

} // namespace

LocTESSARO::LocTESSARO(Platform platform)
    : LocalizationPub(3, MENU_ALIGNMENT_CENTER, std::move(platform)) {
    for (const auto& row : LanguageFiles::rows()) {
        addLanguage(LanguageFiles::promotionFile(row.code), row.iconLabel, row.shortCode,
                    row.longName);
    }
    loadCookiesOrUseOSlangOrSetDefault();
    std::optional<std::string> reserve;
    // The parameter hides the accessor of the same name and has been moved from, so the member is
    // reached through this.
    if (this->platform().readFile) {
        reserve =
            this->platform().readFile(LanguageFiles::promotionFile(LanguageFiles::reserveCode()));
    }
    reserveDictionary(decodeFileBytes(reserve.value_or("")));
}

LocTESSARO& LocTESSARO::INS() {
    auto& shared = sharedSlot();
    if (!shared) {
        shared = std::make_unique<LocTESSARO>(sharedPlatform().value_or(Platform::fromServices()));
    }
    return *shared;
}

void LocTESSARO::reset() {
    sharedSlot().reset();
    sharedPlatform().reset();
}

void LocTESSARO::setSharedPlatform(Platform platform) {
    // An instance that already exists keeps its own platform; call this before the first INS() or
    // after reset().
    sharedPlatform() = std::move(platform);
}

} // namespace localization
