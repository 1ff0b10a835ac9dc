#pragma once

#include "framework/TextService.h"
#include "localization/LocalizationDictionary.h"

namespace shell {

// The root's text service until the game text service exists: every key's text from the
// English language file, read on first use; a key without text is written as the key itself.
class EnglishTexts : public framework::TextService {
public:
    std::string text(const std::string& key, int caseMode = 0) override;
    void write(reel::TextField& field, const std::string& key, int caseMode = 0) override;

    // The case modes on ASCII letters (the English texts).
    static std::string applyCase(std::string text, int caseMode);

private:
    void load();

    bool loaded_ = false;
    bool haveFile_ = false;
    localization::LocalizationDictionary dictionary_;
};

} // namespace shell
