#include "localization/LocalizationGAMETITLE.h"

#include "localization/LanguageFiles.h"

#include <array>

namespace localization {

namespace {

struct Row {
    const char* code;
    const char* iconLabel;
    const char* shortCode;
    const char* longName;
};

constexpr std::array<Row, 27> kRows = {{
    {"EN", "en_us", "EN", "english"},   {"UK", "en_uk", "EN", "english"},
    {"RU", "ru", "RU", "русский"},      {"FR", "fr", "FR", "français"},
    {"AR", "es_ar", "AR", "español"},   {"MX", "es_mx", "MX", "español"},
    {"BR", "br", "BR", "português"},    {"PT", "pt", "PT", "português"},
    {"NL", "nl", "NL", "nederlands"},   {"ZH", "zh", "ZH", "中文"},
    {"DE", "de", "DE", "deutsch"},      {"ES", "es", "ES", "español"},
    {"IT", "it", "IT", "italiano"},     {"JA", "ja", "JA", "日本語"},
    {"PL", "pl", "PL", "język polsk"},  {"SV", "sv", "SV", "svenska"},
    {"TR", "tr", "TR", "türkçe"},       {"KO", "ko", "KO", "한국어"},
    {"ARA", "ar", "AR", "العربية"},     {"MS", "ms", "MS", "bahasa Melayu"},
    {"TH", "th", "TH", "ไทย"},          {"DA", "da", "DA", "dansk"},
    {"FI", "fi", "FI", "suomi"},        {"HU", "hu", "HU", "magyar"},
    {"NB", "nb", "NB", "norsk bokmål"}, {"HI", "hi", "HI", "हिन्दी, हिंदी"},
    {"CS", "cs", "CS", "čeština"},
}};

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
    for (const auto& row : kRows) {
        addLanguage(LanguageFiles::gameFile(row.code), row.iconLabel, row.shortCode, row.longName);
    }
    loadCookiesOrUseOSlangOrSetDefault();
    std::optional<std::string> reserve;
    if (this->platform().readFile) {
        reserve = this->platform().readFile(LanguageFiles::gameFile(LanguageFiles::reserveCode()));
    }
    reserveDictionary(decodeFileBytes(reserve.value_or("")));
}

LocalizationGAMETITLE& LocalizationGAMETITLE::instance() {
    auto& shared = sharedSlot();
    if (!shared) {
        shared = std::make_unique<LocalizationGAMETITLE>(
            sharedPlatform().value_or(Platform::fromServices()));
    }
    return *shared;
}

void LocalizationGAMETITLE::reset() {
    sharedSlot().reset();
    sharedPlatform().reset();
}

void LocalizationGAMETITLE::setSharedPlatform(Platform platform) {
    sharedPlatform() = std::move(platform);
}

} // namespace localization
