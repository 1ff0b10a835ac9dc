#pragma once

#include "platform/Http.h"
#include "privacy/PlatformPrivacy.h"
#include "privacy/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace reel {
class Clip;
class Container;
class Event;
} // namespace reel

namespace privacy {

class CtrlEU;

// The consent controller, one per process. On a first start it asks the consent server for
// the popup description and hands it to the interpreter; without an answer within
// POPUP_REQUST_DELAY ticks, or without a server, it applies the built-in defaults. It
// reports the values to the server and carries the settings the consent boot fills in.
class PrivacyPolicy {
public:
    static constexpr int POPUP_REQUST_DELAY = 150;
    static constexpr int CALL_FPS = 30;
    static constexpr const char* kFolder = "privacyPolicyCorvella";
    static constexpr const char* kAgreeFile = "privacyPolicyCorvella/agree.ptx";
    static constexpr const char* kPolicyFile = "privacyPolicyCorvella/privacypolicy.ptx";
    // Bigger answers are no popup description: the defaults apply.
    static constexpr std::size_t kMaxDescriptionBytes = 256 * 1024;
    // The EU-zone answer and the consent report's answer are small.
    static constexpr std::size_t kMaxSmallAnswerBytes = 64 * 1024;
    static constexpr const char* kOfflineDefaults =
        "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=1; int_age=null; "
        "str_country=null; int_agree=null; int_coppa=0; int_coppa_eu=0; int_parental_check=0; "
        "goto=game;'";

    static PrivacyPolicy& INS();
    // Drops the controller and its interpreter (tests, and a host that starts over).
    static void reset();

    void init(reel::Container& root, double stgW, double stgH);
    Value getGlobalValue(const std::string& name) const;
    void setGlobalValue(const std::string& name, const Value& val);
    void makeCallbackToServer(bool checkCallBackVar = true);
    std::shared_ptr<reel::Clip> btnMainPrivacy() const;
    std::shared_ptr<reel::Clip> btnMainConsent() const;
    CtrlEU* interpreter() const { return ctrl_.get(); }

    // The EU-zone notice: the check, and the privacy bar it may show.
    void EUzone(reel::Container& root, double barHeight = 0);
    void hideBar();
    void saveAgree();
    // "agree.ptx": "" when missing, nothing when it cannot be read.
    std::optional<std::string> readAgree() const;
    // The policy page (its entry points; the page itself is not part of this build).
    void show(reel::Container* dsp = nullptr);
    void hide();
    void disposeScrolling();
    void disposeLoading();

    // Settings, filled in by the consent boot before init.
    double popupSize = 1;
    bool show_EUbar = false;
    std::function<void()> allFormsClosedFun;
    std::function<void()> severStringLoaded;
    bool btnConfigMagnetCorner = false;
    double btnConfigSize = 1;
    int btnConfigBorder = 5;
    int DEBUG = 0;
    int DEBUG_POPUP_ALWAYS_ASK_AGE = 0;
    std::optional<std::string> DEBUG_POPUPS_DATA;
    // The consent server's base address (scheme and host, from the game's settings); empty:
    // no server, the defaults apply.
    std::string serverAddress;
    double barHeight = 150;

    // State, for the boot and for tests.
    bool descriptionPresent() const { return present_; }
    bool waiting() const { return requestId_ != 0 || ticking_; }
    int waitTicks() const { return ticks_; }
    bool euCheckPending() const { return euRequestId_ != 0; }
    const PlatformPrivacy& platformPrivacy() const { return platform_; }

private:
    PrivacyPolicy();
    std::string resource(const std::string& name) const;
    bool rerunFlow();
    void requestDescription();
    void descriptionAnswer(const platform::HttpResult& r);
    // Why no description came: the request failed on the way, the server refused it (or sent
    // no description), or the wait ran out.
    enum class Failure { Network, Refused, Timeout };
    void descriptionFailed(Failure kind, const std::string& why);
    void waitTick(reel::Event& e);
    void stopWait();
    void loadDefaultGlobVar();
    void flowEnded();
    void applyConsentButton(const Value& scale);

    std::shared_ptr<CtrlEU> ctrl_;
    reel::Container* root_ = nullptr;
    PlatformPrivacy platform_;
    platform::Http::RequestId requestId_ = 0;
    std::string requestUrl_;
    bool present_ = false;
    bool ticking_ = false;
    bool flowEnded_ = false;
    bool firstStart_ = false; // int_agree was unset at init
    bool silent_ = false;
    int ticks_ = 0;
    int rootFrame_ = 0;
    std::uint64_t euRequest_ = 0;
    platform::Http::RequestId euRequestId_ = 0;
};

} // namespace privacy
