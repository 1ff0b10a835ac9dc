/*
 * Answers both promotion requests with a log line and returns, so callers need no promotion
 * client.
 */
#include "shell/LoggingPromotion.h"

#include "platform/Log.h"

namespace shell {

void LoggingPromotion::showMoreGamesApp() {
    platform::Log::line("[Tessaro] more-games wall requested; no promotion client in this build");
}

void LoggingPromotion::showHouseInterstitial() {
    platform::Log::line(
        "[Tessaro] house interstitial requested; no promotion client in this build");
}

} // namespace shell
