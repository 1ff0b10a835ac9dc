#pragma once

#include <string>

namespace reel {
class TextField;
}

namespace framework {

// The game text service as game code uses it: a key's text in the current language, written into
// a field and fitted there. Until the text service exists the root's stand-in writes the key's
// English text.
class TextService {
public:
    // Case modes: as written, all upper case, all lower case, first letter of every word, first
    // letter of the first word.
    enum CaseMode { CaseNo = 0, CaseUp = 1, CaseLow = 2, CaseUpFirstAll = 3, CaseUpFirst = 4 };

    virtual ~TextService() = default;
    // The text of `key`; caseMode as the text service defines it (0: as written).
    virtual std::string text(const std::string& key, int caseMode = 0) = 0;
    // Writes the text of `key` into `field`, fitted to its box.
    virtual void write(reel::TextField& field, const std::string& key, int caseMode = 0) = 0;
};

} // namespace framework
