/*
 * Runs the start of the consent flow: it waits for the advertising identifier, then starts the
 * privacy policy on the parent container and reports the outcome with CONSENT_ACQUIRE. Control
 * goes from init to idReceived or, after too many ticks, idWait; both lead through nextTick to
 * initRoot. allFormsClosed ends the flow, called by the policy or straight from initRoot when an
 * answer is already stored. The object must be added to its parent before nextTick runs.
 */
#include "shell/BootUp.h"

#include "ads/AdId.h"
#include "platform/Log.h"
#include "privacy/PrivacyPolicy.h"
#include "shell/GameMain.h"

namespace shell {

namespace {
// Holds the single instance; reset empties it, after which init builds a new one.
std::shared_ptr<BootUp>& slot() {
    static std::shared_ptr<BootUp> ins;
    return ins;
}

constexpr const char* kLogged[] = {
    "int_iba",         "int_age",           "str_country",        "int_agree",
    "int_coppa",       "int_coppa_eu",      "int_parental_check", "int_callback",
    "int_btn_consent", "str_content_rating"};
} // namespace

BootUp::BootUp(Key) {
    stop();
    setName("bootUp");
}

BootUp::~BootUp() {
    // reset leaves this listener alone, so it is removed here, before the object it points to is
    // gone.
    ads::AdId::removeEventListener(ads::AdId::IDFA_RECEIVED,
                                   reel::Listener::of(this, &BootUp::idReceived));
}

std::shared_ptr<BootUp> BootUp::init() {
    if (!slot()) {
        slot() = std::make_shared<BootUp>(Key{});
        // The listener is added before AdId::init, so an identifier announced during that call is
        // not missed. The slot is filled even earlier because the listener needs the object.
        ads::AdId::addEventListener(ads::AdId::IDFA_RECEIVED,
                                    reel::Listener::of(slot().get(), &BootUp::idReceived));
        ads::AdId::init();
        // If the identifier came during init, idKnown_ is already true and there is nothing to
        // wait for.
        if (!slot()->idKnown_) {
            slot()->addEventListener(reel::Event::ENTER_FRAME,
                                     reel::Listener::of(slot().get(), &BootUp::idWait));
        }
    }
    return slot();
}

BootUp* BootUp::instance() {
    if (!slot()) {
        platform::Log::line("[BootUp] Call init method first");
    }
    return slot().get();
}

void BootUp::reset() {
    // Takes off both frame listeners and leaves the parent before dropping the reference, so an
    // object still held elsewhere no longer ticks. Without an instance this does nothing.
    if (auto& s = slot()) {
        s->removeEventListener(reel::Event::ENTER_FRAME,
                               reel::Listener::of(s.get(), &BootUp::nextTick));
        s->removeEventListener(reel::Event::ENTER_FRAME,
                               reel::Listener::of(s.get(), &BootUp::idWait));
        if (auto* p = s->parent()) {
            p->removeChild(*s);
        }
    }
    slot().reset();
}

void BootUp::idWait(reel::Event&) {
    // The count goes up once per frame: with a limit of 3, two calls return here and the third
    // gives up waiting.
    if (idKnown_ || ++idTicks_ < kIdWaitTicks) {
        return;
    }
    // An extension that never answers must not keep a child on the preloader for ever: go
    // on without an identifier, and count ad tracking as limited.
    platform::Log::line("[BootUp] no advertising identifier after ", kIdWaitTicks,
                        " ticks; going on without one, ad tracking counted as limited");
    removeEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &BootUp::idWait));
    // A late answer must not change the identifier or the tracking flag once the flow has gone on
    // without them.
    ads::AdId::removeEventListener(ads::AdId::IDFA_RECEIVED,
                                   reel::Listener::of(this, &BootUp::idReceived));
    idKnown_ = true;
    advertiserId_.reset();
    // True means that ad tracking is limited, which makes allFormsClosed set int_iba to 0.
    tracking_ = true;
    waitingTick_ = true;
    addEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &BootUp::nextTick));
}

void BootUp::idReceived(reel::Event&) {
    ads::AdId::removeEventListener(ads::AdId::IDFA_RECEIVED,
                                   reel::Listener::of(this, &BootUp::idReceived));
    removeEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &BootUp::idWait));
    if (idKnown_) {
        return;
    }
    idKnown_ = true;
    auto* id = ads::AdId::instance();
    // With no AdId instance the identifier and the tracking flag keep the values they had.
    if (id != nullptr) {
        advertiserId_ = id->id();
        tracking_ = id->trackingEnabled();
    }
    platform::Log::line("[BootUp] advertising identifier ", advertiserId_ ? "received" : "none",
                        ", limit ad tracking ", tracking_);
    // One tick later the boot object is a child of the root.
    if (!waitingTick_) {
        // The flag shows that nextTick is already registered, so initRoot is not scheduled twice.
        waitingTick_ = true;
        addEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &BootUp::nextTick));
    }
}

void BootUp::nextTick(reel::Event&) {
    // Removes itself first, so initRoot runs once per scheduling and not on each frame.
    removeEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &BootUp::nextTick));
    waitingTick_ = false;
    initRoot();
}

void BootUp::initRoot() {
    platform::Log::line("initRoot");
    auto* root = parent();
    // The policy needs the parent as the container for its forms, so without one the flow ends
    // here and CONSENT_ACQUIRE is not sent.
    if (root == nullptr) {
        platform::Log::line("[BootUp] not on the root; the consent flow cannot start");
        return;
    }
    auto& policy = privacy::PrivacyPolicy::INS();
    // Both callbacks are set before policy.init, so they are in place if it calls them at once.
    policy.severStringLoaded = [this] { serverStringLoaded(); };
    policy.allFormsClosedFun = [this] { allFormsClosed(); };
    policy.btnConfigMagnetCorner = true;
    policy.popupSize = 1.19;
    policy.btnConfigSize = 0.75;
    policy.btnConfigBorder = -12;
    policy.init(*root, STAGE_WIDTH, STAGE_HEIGHT);
    policy.show_EUbar = false;
    auto agree = policy.getGlobalValue("int_agree");
    platform::Log::line("[BootUp] int_agree: ", agree.text());
    if (!agree.isNull()) {
        allFormsClosed(); // answered in an earlier run: no popup is awaited
    }
    logValues();
}

void BootUp::logValues() {
    auto& policy = privacy::PrivacyPolicy::INS();
    platform::Log::line("========================================");
    for (const char* name : kLogged) {
        platform::Log::line(name, " : ", policy.getGlobalValue(name).text());
    }
}

void BootUp::serverStringLoaded() {
    platform::Log::line(" -------[SEVER_STRING_LOADED]:!!!!");
    if (!bootStarted_) {
        return; // settled already (a player whose answer the server asks again): keep the bar
    }
    if (auto* root = GameMain::instance()) {
        if (auto bar = root->bar_content()) {
            bar->setVisible(false);
        }
    }
}

void BootUp::allFormsClosed() {
    // A CONSENT_ACQUIRE listener may call reset, which drops the slot's reference; this one keeps
    // the object alive to the end of the method.
    auto keep = self();
    auto& policy = privacy::PrivacyPolicy::INS();
    // The bar comes back, at its first frame, only while bootStarted_ is set. The flag is cleared
    // below, so a later closing of the forms leaves the bar alone but still sends the event.
    if (bootStarted_) {
        if (auto* root = GameMain::instance()) {
            if (auto bar = root->bar_content()) {
                bar->setVisible(true);
                bar->gotoAndStop(1);
            }
        }
    }
    bootStarted_ = false;
    platform::Log::line("checking value of iba before check : ",
                        policy.getGlobalValue("int_iba").text());
    // This must come before isIBA_ is read and the server is called, so that both follow the
    // override: a stored int_iba of 1 with limited tracking becomes 0, and isIBA_ is false.
    if (tracking_) {
        platform::Log::line("force int_iba to 0 values because trackingEnable is false in BootUp");
        policy.setGlobalValue("int_iba", 0);
    }
    isIBA_ = policy.getGlobalValue("int_iba").text() == "1";
    policy.makeCallbackToServer();
    reel::Event e(CONSENT_ACQUIRE);
    dispatchEvent(e);
    // Set after dispatchEvent returns, so code that runs inside the dispatch does not yet see this
    // change.
    isInit_ = true;
    platform::Log::line(" +++[CONSENT_ACQUIRE]:!!!!");
    logValues();
}

// A missing value counts as no, the same as 0; any other number is yes.
bool BootUp::isCoppa() const {
    auto v = privacy::PrivacyPolicy::INS().getGlobalValue("int_coppa");
    return !v.isNull() && v.toNumber() != 0;
}

bool BootUp::isCoppaEU() const {
    auto v = privacy::PrivacyPolicy::INS().getGlobalValue("int_coppa_eu");
    return !v.isNull() && v.toNumber() != 0;
}

std::string BootUp::getContentRating() const {
    auto v = privacy::PrivacyPolicy::INS().getGlobalValue("str_content_rating");
    // A missing rating becomes an empty string, so callers need no null check.
    return v.isNull() ? std::string() : v.text();
}

void BootUp::addConfigBtn(reel::Container&) {
    platform::Log::line("[BootUp] the privacy settings button joins with the privacy bar");
}

} // namespace shell
