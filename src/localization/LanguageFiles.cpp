#include "localization/LanguageFiles.h"

namespace localization {

std::vector<std::string> LanguageFiles::codes() {
    return {"EN", "UK", "RU", "FR", "AR",  "MX", "BR", "PT", "NL", "ZH", "DE", "ES", "IT", "JA",
            "PL", "SV", "TR", "KO", "ARA", "MS", "TH", "DA", "FI", "HU", "NB", "HI", "CS"};
}

std::string LanguageFiles::gameFile(std::string_view code) {
    return "LocalizationGAMETITLE_" + std::string(code);
}

std::string LanguageFiles::promotionFile(std::string_view code) {
    return "LocTESSARO_" + std::string(code);
}

} // namespace localization
