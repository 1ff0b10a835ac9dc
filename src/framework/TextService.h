#pragma once

#include <string>
#include <string_view>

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
    // The clips' form: at most `lineLimit` lines, centred on the field's y when setY, the case
    // mode by its name ("caseUp", "caseLow", "caseUpFirst", "caseUpFirstAll", "caseNo").
    virtual void locText(reel::TextField& field, const std::string& key, int lineLimit = 1,
                         bool setY = true, std::string_view caseMode = "caseNo") {
        (void)lineLimit;
        (void)setY;
        write(field, key, caseModeOf(caseMode));
    }

    // A case mode's name as its number; an unknown name leaves the text as written.
    static int caseModeOf(std::string_view name) {
        if (name == "caseUp") {
            return CaseUp;
        }
        if (name == "caseLow") {
            return CaseLow;
        }
        if (name == "caseUpFirst") {
            return CaseUpFirst;
        }
        if (name == "caseUpFirstAll") {
            return CaseUpFirstAll;
        }
        return CaseNo;
    }
};

} // namespace framework
