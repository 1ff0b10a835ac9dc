/*
 * Holds the fixed table of language rows and builds the language file names from a row's code.
 * LocTESSARO walks the table in its constructor and turns each code into a promotion file name to
 * register.
 */
#include "localization/LanguageFiles.h"

namespace localization {

std::vector<std::string> LanguageFiles::codes() {
    return {"EN", "UK", "RU", "FR", "AR",  "MX", "BR", "PT", "NL", "ZH", "DE", "ES", "IT", "JA",
            "PL", "SV", "TR", "KO", "ARA", "MS", "TH", "DA", "FI", "HU", "NB", "HI", "CS"};
}

const std::vector<LanguageFiles::Row>& LanguageFiles::rows() {
    // Short codes are not unique: EN and UK both carry "EN", AR and ARA both carry "AR". The order
    // counts, since the first row is the fallback language.
    static const std::vector<Row> rows = {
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
    };
    return rows;
}

// The code stands last, after an underscore, because Localization::fileCodeOf cuts it back out of
// the name there.
std::string LanguageFiles::gameFile(std::string_view code) {
    return "LocalizationGAMETITLE_" + std::string(code);
}

std::string LanguageFiles::promotionFile(std::string_view code) {
    return "LocTESSARO_" + std::string(code);
}

} // namespace localization
