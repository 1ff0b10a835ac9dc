/*
 * Supplies the same three text keys in two fixed orders, one list for each source.
 */
#include "localization/PromotionTextKeys.h"

namespace localization {

std::vector<std::string> PromotionTextKeys::fileKeys() {
    return {"IDS_TR_MORE_GAMES", "IDS_TR_NEW", "IDS_TR_INSTALL"};
}

std::vector<std::string> PromotionTextKeys::serviceKeys() {
    return {"IDS_TR_NEW", "IDS_TR_INSTALL", "IDS_TR_MORE_GAMES"};
}

} // namespace localization
