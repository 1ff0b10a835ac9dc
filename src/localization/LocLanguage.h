#pragma once

#include <string>

namespace localization {

// One language row of a text service, shared with its language selector.
struct LocLanguage {
    std::string strFile;   // the whole decoded text of the row's language file
    std::string iconLabel; // frame label of the row's flag; unique per row
    std::string shortCode; // the two-letter code stored and matched against the device's
    std::string longName;  // the language's own name
    std::string fileCode;  // the language file's code ("EN", "UK", "ARA"): its case rules
};

} // namespace localization
