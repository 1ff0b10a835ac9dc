#pragma once

namespace framework {

// The promotion client as game code uses it. Until the client exists the root's stand-in logs
// each request and does nothing.
class PromotionService {
public:
    virtual ~PromotionService() = default;
    virtual void showMoreGamesApp() = 0;
    virtual void showHouseInterstitial() = 0;
};

} // namespace framework
