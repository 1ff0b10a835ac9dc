/*
 * Takes the game from start-up to a settled consent answer, and offers a separate EU-zone check.
 * init reruns a flow that was left open, silently reapplies a stored answer, or requests a
 * description while a frame listener counts the wait. Server text, stored text and defaults all go
 * through the interpreter's parse, and the end of a flow comes back through flowEnded. present_
 * records that a requested description or its replacement has been applied, so late answers and
 * further wait ticks change nothing.
 */
#include "privacy/PrivacyPolicy.h"

#include "platform/Log.h"
#include "platform/QueryString.h"
#include "platform/Services.h"
#include "platform/WebAddress.h"
#include "privacy/CtrlEU.h"
#include "privacy/elements/PubPicBase.h"
#include "reel/Clip.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace privacy {

namespace {
std::unique_ptr<PrivacyPolicy>& slot() {
    static std::unique_ptr<PrivacyPolicy> ins;
    return ins;
}
} // namespace

PrivacyPolicy::PrivacyPolicy() {
    // The policy page's download starts here once the page is part of the game.
}

PrivacyPolicy& PrivacyPolicy::INS() {
    auto& s = slot();
    if (!s) {
        s.reset(new PrivacyPolicy());
    }
    return *s;
}

// The requests, the frame listener and the interpreter's callbacks all hold a plain pointer to the
// controller, so they are cancelled or cleared before it is destroyed. The interpreter is shared
// and may outlive the controller, which is why its callbacks are emptied one by one.
void PrivacyPolicy::reset() {
    auto& s = slot();
    if (!s) {
        return;
    }
    if (auto* services = platform::Services::current()) {
        for (auto id : {s->requestId_, s->euRequestId_}) {
            if (id != 0) {
                services->http().cancel(id);
            }
        }
    }
    if (s->ctrl_) {
        s->stopWait();
        if (auto* p = s->ctrl_->parent()) {
            p->removeChild(*s->ctrl_);
        }
        s->ctrl_->onFlowEnd = nullptr;
        s->ctrl_->onShowPolicy = nullptr;
        s->ctrl_->onRunaway = nullptr;
    }
    s.reset();
}

// Trailing slashes go first, so a base ending in "//" still gets a single slash before the name.
// An empty base would yield "/consent.php", so the callers test serverAddress beforehand.
std::string PrivacyPolicy::resource(const std::string& name) const {
    std::string base = serverAddress;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/" + name;
}

void PrivacyPolicy::init(reel::Container& root, double stgW, double stgH) {
    root_ = &root;
    if (auto* clip = dynamic_cast<reel::Clip*>(&root); clip != nullptr && clip->library()) {
        elements::PubPicBase::INS().setLibrary(clip->library());
    }
    // A second init keeps the existing interpreter and its callbacks, so the ask-age setting
    // counts only when the interpreter is created.
    if (!ctrl_) {
        ctrl_ = std::make_shared<CtrlEU>(DEBUG_POPUP_ALWAYS_ASK_AGE != 1);
        ctrl_->onFlowEnd = [this] { flowEnded(); };
        ctrl_->onShowPolicy = [this] { show(root_); };
        ctrl_->onRunaway = [this] { loadDefaultGlobVar(); };
    }
    std::string base = serverAddress;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    ctrl_->serverBase = base;
    root.addChild(ctrl_); // topmost
    // A stage 768 high gives scale 1 and one 1536 high gives 2. A height of 0 falls back to 1, and
    // the aspect below has the same guard because it divides by the height.
    double scale = stgH > 0 ? stgH / 768.0 : 1.0;
    ctrl_->setScale(scale);
    ctrl_->setPosition(stgW / 2, stgH / 2);
    ctrl_->aspectStageWH = stgH > 0 ? stgW / stgH : 1.0;

    // A stored answer alone does not prove that the flow finished, so the open-flow mark is tested
    // first. When rerunFlow returns false, control drops to the server request below.
    if (ctrl_->flowLeftOpen() && !getGlobalValue("int_agree").isNull()) {
        if (rerunFlow()) {
            return;
        }
    } else if (getGlobalValue("int_agree").text() == "1") {
        // A returning user: the stored description is applied silently. The boot ends the
        // flow itself right after init, so an end inside the stored text is not announced.
        silent_ = true;
        ctrl_->parse(ctrl_->defaultSettingsData);
        silent_ = false;
        applyConsentButton(getGlobalValue("int_btn_consent"));
        if (!getGlobalValue("int_agree").isNull()) {
            return;
        }
        // The stored text took the answer back (a record without its description falls back
        // to the built-in one, which does): ask as on a first start, or the boot waits for ever.
        platform::Log::line("[PrivacyPolicy] the stored description unsets int_agree; the "
                            "server is asked again");
    }
    present_ = false;
    ticks_ = 0;
    // Taken now, since the description may change int_agree. With a stored "0" this is false: the
    // server is still asked, but descriptionAnswer does not force the flow to an end.
    firstStart_ = getGlobalValue("int_agree").isNull();
    requestDescription();
    if (!ticking_) {
        ticking_ = true;
        ctrl_->addEventListener(reel::Event::ENTER_FRAME,
                                reel::Listener::of(this, &PrivacyPolicy::waitTick));
    }
}

bool PrivacyPolicy::rerunFlow() {
    // A script saved an answer (int_agree too) and the run ended before goto=game: the rest of
    // the flow never ran and nothing was reported. The stored description runs again from its
    // first popup, the values given so far standing until the flow sets them again.
    ctrl_->forgetFlowLeftOpen();
    // Kept aside so that the old answer can be put back if the rerun shows nothing; until then
    // int_agree is null and the flow does not look answered.
    Value agree = getGlobalValue("int_agree");
    platform::Log::line("[PrivacyPolicy] the consent flow of an earlier run did not end; it "
                        "runs again");
    setGlobalValue("int_agree", Value());
    present_ = true;
    if (severStringLoaded) {
        severStringLoaded();
    }
    ctrl_->parse(ctrl_->defaultSettingsData);
    if (ctrl_->popupShown() || flowEnded_) {
        return true;
    }
    // Nothing to show again: the flow ends here with the answers given, and the boot reports
    // them when it sees int_agree set.
    platform::Log::line("[PrivacyPolicy] the stored description shows no popup; the flow ends "
                        "with the answers given");
    setGlobalValue("int_agree", agree);
    silent_ = true;
    // Ending silently keeps flowEnded from calling allFormsClosedFun from inside init.
    ctrl_->gotoPopup("game");
    silent_ = false;
    return !getGlobalValue("int_agree").isNull();
}

// Starts the download whose result arrives in descriptionAnswer. When nothing can be sent,
// requestId_ stays 0, which waitTick turns into a Refused failure.
void PrivacyPolicy::requestDescription() {
    auto* services = platform::Services::current();
    if (serverAddress.empty() || services == nullptr) {
        platform::Log::line("[PrivacyPolicy] no consent server is set");
        return; // the first wait tick applies the defaults
    }
    requestUrl_ = resource("consent.php") + "?" +
                  "&application_id=" + platform::QueryString::escape(platform_.applicationID) +
                  "&os=" + platform::QueryString::escape(platform_.platformOS);
    platform::Log::line("[PrivacyPolicy] description request ",
                        platform::WebAddress::forLog(requestUrl_));
    requestId_ = services->http().get(
        requestUrl_, [this](const platform::HttpResult& r) { descriptionAnswer(r); },
        kMaxDescriptionBytes);
}

void PrivacyPolicy::descriptionAnswer(const platform::HttpResult& r) {
    requestId_ = 0;
    // Another description has already been applied, and parsing this one would run a second flow
    // over its values.
    if (present_) {
        platform::Log::line("[PrivacyPolicy] a late description answer is ignored");
        return;
    }
    if (!r.ok()) {
        if (r.answered()) {
            descriptionFailed(Failure::Refused, "status " + std::to_string(r.status));
        } else {
            descriptionFailed(Failure::Network, std::string(platform::toString(r.error)));
        }
        return;
    }
    // The size is tested here as well as being passed to the request: 262144 bytes are accepted,
    // 262145 count as refused.
    if (r.body.size() > kMaxDescriptionBytes) {
        descriptionFailed(Failure::Refused,
                          "an answer of " + std::to_string(r.body.size()) + " bytes");
        return;
    }
    if (severStringLoaded) {
        severStringLoaded();
    }
    // Set before the parse, which may end the flow and call allFormsClosedFun while it is still
    // running; outside code then already sees a description present.
    present_ = true;
    stopWait();
    // The debug text replaces the body only after a successful request; without a server the
    // defaults still apply.
    ctrl_->parse(DEBUG_POPUPS_DATA ? *DEBUG_POPUPS_DATA : r.body);
    if (!firstStart_ || ctrl_->popupShown() || flowEnded_) {
        return;
    }
    // Nothing on screen to answer and no end of the flow: the game would wait forever.
    if (getGlobalValue("int_agree").isNull()) {
        platform::Log::line("[PrivacyPolicy] the server's description shows no popup and does "
                            "not end the flow; the defaults apply");
        loadDefaultGlobVar();
    } else {
        // The description answered by itself: its values stand, the flow ends here.
        platform::Log::line("[PrivacyPolicy] the server's description sets int_agree without "
                            "ending the flow; the flow ends with its values");
        ctrl_->gotoPopup("game");
    }
}

// Common end of failed, refused and timed-out requests: log, stop waiting, apply the defaults,
// then perhaps report. The kind decides the log wording and rules out a report after a timeout.
void PrivacyPolicy::descriptionFailed(Failure kind, const std::string& why) {
    const auto where = platform::QueryString::withoutQuery(requestUrl_);
    if (kind == Failure::Network) {
        platform::Log::line("\t!!!!\tERROR [PrivacyPolice] loadPopupData: ", where, " (", why, ")");
    } else {
        platform::Log::line("[PrivacyPolicy] no popup description from ", where, " (", why, ")");
    }
    requestId_ = 0;
    stopWait();
    if (!present_) {
        // The defaults contain goto=game, so allFormsClosedFun may run inside this call, before
        // the report below is considered.
        loadDefaultGlobVar();
    }
    // A failed request is reported; a server that is only slow gets no report.
    if (kind != Failure::Timeout && getGlobalValue("int_agree").isNull()) {
        makeCallbackToServer(false);
    }
}

void PrivacyPolicy::waitTick(reel::Event&) {
    if (present_) {
        stopWait();
        return;
    }
    if (requestId_ == 0) {
        descriptionFailed(Failure::Refused, "no request could be sent");
        return;
    }
    ++ticks_;
    // With a delay of 150, ticks 1 to 150 keep waiting and tick 151 gives up. The request is
    // cancelled first because its answer is no longer wanted once the defaults apply.
    if (ticks_ > POPUP_REQUST_DELAY) {
        if (auto* services = platform::Services::current()) {
            services->http().cancel(requestId_);
        }
        requestId_ = 0;
        descriptionFailed(Failure::Timeout,
                          "no answer after " + std::to_string(POPUP_REQUST_DELAY) + " ticks");
    }
}

void PrivacyPolicy::stopWait() {
    ticking_ = false;
    if (ctrl_) {
        ctrl_->removeEventListener(reel::Event::ENTER_FRAME,
                                   reel::Listener::of(this, &PrivacyPolicy::waitTick));
    }
}

// Serves failed requests, descriptions that lead nowhere and the interpreter's runaway callback.
// present_ is set before parsing so that a server answer still on its way is ignored.
void PrivacyPolicy::loadDefaultGlobVar() {
    platform::Log::line("[PrivacyPolicy] loadDefaultGlobVar()");
    present_ = true;
    ctrl_->parse(kOfflineDefaults);
    applyConsentButton(getGlobalValue("int_agree"));
}

// Sets the horizontal scale only. Null gives 0, "1" gives 1, and "abc" parses to NaN, which
// becomes 0 so that no non-finite scale reaches the clip.
void PrivacyPolicy::applyConsentButton(const Value& scale) {
    double s = scale.isNull() ? 0 : scale.toNumber();
    if (!std::isfinite(s)) {
        s = 0;
    }
    ctrl_->btnMainConsent->setScaleX(s);
    ctrl_->syncConsentButton();
}

void PrivacyPolicy::flowEnded() {
    flowEnded_ = true;
    if (silent_) {
        platform::Log::line("[PrivacyPolicy] the stored description ends the flow; the boot "
                            "goes on by itself");
        return;
    }
    if (allFormsClosedFun) {
        allFormsClosedFun();
    }
}

// Before init there is no interpreter: reads give a null value, and setGlobalValue drops what it
// is given.
Value PrivacyPolicy::getGlobalValue(const std::string& name) const {
    return ctrl_ ? ctrl_->getVal(name) : Value();
}

void PrivacyPolicy::setGlobalValue(const std::string& name, const Value& val) {
    if (ctrl_) {
        ctrl_->setVal(name, val);
    }
}

void PrivacyPolicy::makeCallbackToServer(bool checkCallBackVar) {
    if (ctrl_) {
        ctrl_->makeCallbackToServer(checkCallBackVar);
    }
}

std::shared_ptr<reel::Clip> PrivacyPolicy::btnMainPrivacy() const {
    return ctrl_ ? ctrl_->btnMainPrivacy : nullptr;
}

std::shared_ptr<reel::Clip> PrivacyPolicy::btnMainConsent() const {
    return ctrl_ ? ctrl_->btnMainConsent : nullptr;
}

// ---- EU-zone notice

std::optional<std::string> PrivacyPolicy::readAgree() const {
    auto* services = platform::Services::current();
    if (services == nullptr ||
        !services->files().exists(platform::FileStore::Place::App, kAgreeFile)) {
        return std::string();
    }
    return services->files().readText(platform::FileStore::Place::App, kAgreeFile);
}

// The stored "1" parses to a nonzero number, which makes later EUzone checks stop early while
// DEBUG is 0.
void PrivacyPolicy::saveAgree() {
    if (auto* services = platform::Services::current()) {
        services->files().writeText(platform::FileStore::Place::App, kAgreeFile, "1");
    }
}

// Works without init, as it does not use the interpreter. A height of 0 leaves barHeight as it is.
void PrivacyPolicy::EUzone(reel::Container& root, double height) {
    root_ = &root;
    show_EUbar = true;
    if (height != 0) {
        barHeight = height;
    }
    if (auto* clip = dynamic_cast<reel::Clip*>(&root)) {
        rootFrame_ = clip->currentFrame();
    }
    auto* services = platform::Services::current();
    if (serverAddress.empty() || services == nullptr) {
        platform::Log::line("[errorPrivacyEUzone]: no consent server is set");
        return;
    }
    std::string url = resource("cookie.privacy.php");
    // Each call takes a new number. If EUzone runs twice, the first answer compares 1 with 2 and
    // is dropped without touching the newer request's id.
    std::uint64_t mine = ++euRequest_;
    euRequestId_ = services->http().get(
        url,
        [this, url, mine](const platform::HttpResult& r) {
            if (mine != euRequest_) {
                return;
            }
            euRequestId_ = 0;
            if (!r.ok()) {
                platform::Log::line("[errorPrivacyEUzone]:", platform::WebAddress::forLog(url), " ",
                                    r.answered() ? "status " + std::to_string(r.status)
                                                 : std::string(platform::toString(r.error)));
                return;
            }
            auto agree = readAgree();
            // A stored "1" ends the check here. Empty text parses to 0 and "0.5" is cut to 0, so
            // both continue, as does an unreadable file. A nonzero DEBUG ignores the stored
            // agreement.
            if (agree && Value::cutToInt(Value::parseNumber(*agree)) != 0 && DEBUG == 0) {
                return;
            }
            // With exceptions switched off, broken JSON yields a discarded value, which the object
            // test below rejects.
            auto j = nlohmann::json::parse(r.body, nullptr, false);
            if (!j.is_object()) {
                platform::Log::line("[PrivacyPolicy] the EU-zone answer is no JSON object");
                return;
            }
            bool ans = false;
            if (auto it = j.find("ans"); it != j.end()) {
                // The number 1 and the text "0" both count as yes, since any non-empty text does;
                // null, arrays and objects count as no.
                ans = it->is_boolean()  ? it->get<bool>()
                      : it->is_number() ? it->get<double>() != 0
                      : it->is_string() ? !it->get<std::string>().empty()
                                        : false;
            }
            if (!ans && DEBUG == 0) {
                return;
            }
            // hideBar may have cleared the flag while the request was under way.
            if (show_EUbar) {
                auto text = [&j](const char* key) {
                    auto it = j.find(key);
                    return it != j.end() && it->is_string() ? it->get<std::string>()
                                                            : std::string();
                };
                platform::Log::line(
                    "[PrivacyPolicy] the privacy bar is not part of this build: ", text("text_msg"),
                    " | ", text("learn_more_msg"), " | ", text("okay_button_msg"));
            }
        },
        kMaxSmallAnswerBytes);
}

void PrivacyPolicy::hideBar() {
    show_EUbar = false;
}

void PrivacyPolicy::show(reel::Container*) {
    platform::Log::line("[PrivacyPolicy] the policy page is not part of this build");
}

void PrivacyPolicy::hide() {}
void PrivacyPolicy::disposeScrolling() {}
void PrivacyPolicy::disposeLoading() {}

} // namespace privacy
