/*
 * Passes a fixed string and the platform to Localization; the selector arguments change nothing.
 */
#include "localization/LocalizationPub.h"

namespace localization {

LocalizationPub::LocalizationPub(int flagColumnNum, const std::string& alignment, Platform platform)
    : Localization("[LocalizationPub v1.73]", std::move(platform)) {
    (void)flagColumnNum;
    (void)alignment;
}

} // namespace localization
