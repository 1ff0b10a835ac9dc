#pragma once

#include "localization/LocalizationPub.h"

#include <memory>

namespace localization {

// The promotion client's texts: three keys in 27 languages of its own files, the same rows as
// the game's. The client reaches it only through INS(), so there is one.
class LocTESSARO : public LocalizationPub {
public:
    static constexpr const char* IDS_TR_NEW = "IDS_TR_NEW";
    static constexpr const char* IDS_TR_INSTALL = "IDS_TR_INSTALL";
    static constexpr const char* IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";

    explicit LocTESSARO(Platform platform = Platform::fromServices());

    // The shared instance, made on first use.
    static LocTESSARO& INS();
    static LocTESSARO& instance() { return INS(); }
    // Drops the shared instance (tests, and the end of a run).
    static void reset();
    // Where the next shared instance reads its files and keeps its choice (a host's services
    // by default).
    static void setSharedPlatform(Platform platform);
};

} // namespace localization
