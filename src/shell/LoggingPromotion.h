#pragma once

#include "framework/PromotionService.h"

namespace shell {

// The root's promotion service until the promotion client exists: each request is written to
// the debug log and nothing else happens.
class LoggingPromotion : public framework::PromotionService {
public:
    void showMoreGamesApp() override;
    void showHouseInterstitial() override;
};

} // namespace shell
