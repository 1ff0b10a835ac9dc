/*
 * Turns text keys into English words for text fields. The first lookup that finds the services
 * reads the reserve language's file into the dictionary, later ones use what was loaded, and each
 * result passes through the case mode before it is returned or written.
 */
#include "shell/EnglishTexts.h"

#include "localization/LanguageFiles.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "reel/TextField.h"

#include <cctype>

namespace shell {

void EnglishTexts::load() {
    auto* services = platform::Services::current();
    if (services == nullptr) {
        return; // tried again on the next use
    }
    // Set before the read, so a missing file is logged once and not looked for again.
    loaded_ = true;
    std::string name =
        localization::LanguageFiles::gameFile(localization::LanguageFiles::reserveCode());
    auto bytes = services->languageFiles().read(name);
    if (!bytes) {
        platform::Log::line("[texts] no English language file ", name,
                            "; keys are shown as they are");
        return;
    }
    dictionary_.parseAndFillDic(localization::LocalizationDictionary::decodeFileBytes(*bytes));
    haveFile_ = true;
}

std::string EnglishTexts::text(const std::string& key, int caseMode) {
    if (!loaded_) {
        load();
    }
    auto found = haveFile_ ? dictionary_.getTxt(key) : std::nullopt;
    // An empty entry counts as missing, and a key standing in for its text gets the case mode too.
    return applyCase(found && !found->empty() ? *found : key, caseMode);
}

void EnglishTexts::write(reel::TextField& field, const std::string& key, int caseMode) {
    field.setText(text(key, caseMode));
}

std::string EnglishTexts::applyCase(std::string s, int caseMode) {
    auto up = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    auto low = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    bool wordStart = true;
    bool firstDone = false;
    for (char& c : s) {
        switch (caseMode) {
        case CaseUp:
            c = up(c);
            break;
        case CaseLow:
            c = low(c);
            break;
        case CaseUpFirst:
        case CaseUpFirstAll:
            if (c == ' ') {
                wordStart = true;
            } else {
                // For "play the game", CaseUpFirst gives "Play the game" and CaseUpFirstAll "Play
                // The Game"; leading spaces leave wordStart set, so the character after them is
                // still raised.
                if (wordStart && (caseMode == CaseUpFirstAll || !firstDone)) {
                    c = up(c);
                    firstDone = true;
                }
                wordStart = false;
            }
            break;
        default:
            return s;
        }
    }
    return s;
}

} // namespace shell
