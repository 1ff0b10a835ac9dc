/*
 * Answers questions about the machine from the configuration, the environment, SDL and the
 * operating system. The constructor settles the language and runtime version once and takes the
 * first connectivity reading. Later poll() calls repeat the probe on the clock and emit
 * networkChanged only when the answer differs from the stored one, so online() is as fresh as the
 * last probe.
 */
#include "platform/DesktopDeviceInfo.h"

#include "platform/Log.h"

#include <SDL.h>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace platform {

DesktopDeviceInfo::DesktopDeviceInfo(const Clock& clock, DeviceConfig config, Probe probe)
    : clock_(clock), config_(std::move(config)), probe_(std::move(probe)) {
    if (!probe_) {
        probe_ = &DesktopDeviceInfo::anyInterfaceUp;
    }
    if (!config_.language.empty()) {
        language_ = config_.language;
    } else {
        std::string locale;
        // The first variable that is set and not empty wins, so LC_ALL overrides LANG.
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(var);
            if (v != nullptr && *v != '\0') {
                locale = v;
                break;
            }
        }
        language_ = languageFromLocale(locale);
    }
    Log::line("[Device] user-interface language ", language_,
              config_.language.empty() ? " (from the locale)" : " (given)");
    if (config_.runtimeVersion.size() < 3) {
        Log::line("[Device] runtime version \"", config_.runtimeVersion,
                  "\" has no system code; using LNX 1.0");
        config_.runtimeVersion = "LNX 1.0";
    }
    if (config_.networkPollMs > 0) {
        // Sets the starting state without emitting a signal.
        online_ = probe_();
        nextCheckMs_ = clock_.nowMs() + config_.networkPollMs;
    }
}

// Leading letters form the language, and letters after '_' or '-' the region; the rest, such as an
// encoding, is ignored. "zh_TW.UTF-8" gives "zh-TW", "fr_CA" gives "fr", and "C" or an empty
// locale gives "en".
std::string DesktopDeviceInfo::languageFromLocale(const std::string& locale) {
    std::string lang, region;
    std::size_t i = 0;
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i]))) {
        lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i]))));
        ++i;
    }
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i]))) {
            region.push_back(
                static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i]))));
            ++i;
        }
    }
    if (lang.size() < 2 || lang.size() > 3 || lang == "c" || lang == "posix") {
        return "en";
    }
    if ((lang == "pt" || lang == "zh") && region.size() == 2) {
        return lang + "-" + region;
    }
    return lang;
}

bool DesktopDeviceInfo::anyInterfaceUp() {
    std::error_code ec;
    // The error-code forms avoid exceptions: if the folder cannot be listed, the loop ends and the
    // answer is false.
    for (auto it = std::filesystem::directory_iterator("/sys/class/net", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->path().filename() == "lo") {
            continue;
        }
        std::ifstream state(it->path() / "operstate");
        std::string s;
        state >> s;
        if (s == "up") {
            return true;
        }
    }
    return false;
}

// Both configured sides must be positive to count; a width alone is ignored.
ScreenSize DesktopDeviceInfo::screenSize() const {
    if (config_.screenWidth > 0 && config_.screenHeight > 0) {
        return {config_.screenWidth, config_.screenHeight};
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            return {mode.w, mode.h};
        }
    }
    return {1280, 768};
}

std::string DesktopDeviceInfo::runtimeVersion() const {
    return config_.runtimeVersion;
}

void DesktopDeviceInfo::poll() {
    if (config_.networkPollMs <= 0 || clock_.nowMs() < nextCheckMs_) {
        return;
    }
    // Counted from now, so a long pause leads to one probe and not a burst: with 5000 ms, a poll
    // at 17000 sets the next check to 22000.
    nextCheckMs_ = clock_.nowMs() + config_.networkPollMs;
    bool now = probe_();
    if (now != online_) {
        // Stored before the signal, so a listener that calls online() sees the new state.
        online_ = now;
        Log::line("[Device] network ", now ? "up" : "down");
        networkChanged.emit(now);
    }
}

// Gives 0 when the system does not report either number. Both are widened before multiplying, so
// the product does not overflow a 32-bit long.
unsigned long long DesktopDeviceInfo::memoryBytes() const {
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0
               ? static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(size)
               : 0;
}

} // namespace platform
