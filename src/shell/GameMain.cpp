/*
 * Takes the game from the root's arrival on the stage to the first step. Joining the stage builds
 * the step table and hooks "startFrame"; frame 1 then starts the consent boot, a one-shot timer
 * and a progress count that runs only once consent is settled. When the count is full, a
 * one-second poll waits for the timer and for the app to be in front, then plays on to
 * "startFrame", where the step controller takes over. The promotion handlers share TessaroOutClick
 * to mute the sound on a click and restore it on return.
 */
#include "shell/GameMain.h"

#include "framework/FrameHook.h"
#include "framework/MessageBus.h"
#include "framework/PointerCarrier.h"
#include "localization/LocalizationGAMETITLE.h"
#include "platform/Log.h"
#include "reel/Stage.h"
#include "reel/TextField.h"
#include "shell/BootUp.h"
#include "shell/LoggingPromotion.h"
#include "shell/StandInAds.h"
#include "shell/StepTable.h"
#include "steps/DataVo.h"
#include "steps/MusicController.h"

#include <cmath>

namespace shell {

namespace {
// Returned by reference so that callers can set the pointer as well as read it. The slot does not
// own the root, so the destructor has to clear it.
GameMain*& rootSlot() {
    static GameMain* root = nullptr;
    return root;
}
} // namespace

GameMain::GameMain()
    : adMob_(std::make_unique<StandInAds>()), promotion_(std::make_unique<LoggingPromotion>()),
      LOC_(std::make_unique<localization::LocalizationGAMETITLE>()) {}

GameMain::~GameMain() {
    // Only the root that holds the slot clears it, so destroying another GameMain leaves
    // instance() as it was.
    if (rootSlot() == this) {
        rootSlot() = nullptr;
    }
    unregisterInstance(this);
    auto& bus = framework::MessageBus::instance();
    bus.unsubscribe(framework::Message::MORE_GAME, reel::Listener::of(this, &GameMain::onMoreGame));
    bus.unsubscribe(framework::Message::MID_LOADING,
                    reel::Listener::of(this, &GameMain::onMidLoading));
    // The poll's callback captures this, so it must not outlive the root. A handle of 0 means that
    // no poll is running.
    if (intervalWaitLoadGame != 0 && stage() != nullptr) {
        stage()->scheduler().cancel(intervalWaitLoadGame);
    }
}

GameMain* GameMain::instance() {
    return rootSlot();
}

// The counter is static, so it belongs to no single root and keeps its value when a root is
// destroyed.
int& GameMain::callNext() {
    static int presses = 0;
    return presses;
}

std::shared_ptr<reel::Clip> GameMain::bar_content() const {
    return childAs<reel::Clip>("bar_content");
}

std::shared_ptr<reel::Clip> GameMain::main() const {
    return childAs<reel::Clip>("main");
}

void GameMain::attached() {
    // The root is on the stage once it joins it; initStage runs then (before the first frame's
    // script, which runs right after ADDED_TO_STAGE).
    addEventListener(reel::Event::ADDED_TO_STAGE, reel::Listener([this](reel::Event& e) {
                         if (e.target() == this && !initialised_) {
                             // Set on the first arrival, so the bus subscriptions, the step table
                             // and the frame hook are made once even if the root leaves the stage
                             // and comes back.
                             initialised_ = true;
                             rootSlot() = this;
                             initStage();
                         }
                         // Unlike initStage, this runs on every arrival, because each removal from
                         // the stage unregisters the root again.
                         if (e.target() == this) {
                             registerInstance(this);
                         }
                     }));
    addEventListener(reel::Event::REMOVED_FROM_STAGE, reel::Listener([this](reel::Event& e) {
                         if (e.target() == this) {
                             unregisterInstance(this);
                         }
                     }));
    addFrameScript(0, [this] { firstFrame(); });
}

void GameMain::initStage() {
    auto& bus = framework::MessageBus::instance();
    bus.subscribe(framework::Message::MORE_GAME, reel::Listener::of(this, &GameMain::onMoreGame));
    bus.subscribe(framework::Message::MID_LOADING,
                  reel::Listener::of(this, &GameMain::onMidLoading));
    m_clzList = StepTable::build();
    StepTable::writeInitialChoices();
    // Hooking the label lets both ways in, play() from doLoadGame and gotoAndStop() from startAt,
    // end in readyGame.
    framework::FrameHook::hook(*this, "startFrame",
                               framework::DeferredAction([this] { readyGame(); }));
}

// A boot object that does not exist yet counts as not settled, so progress waits for it.
bool GameMain::consentSettled() const {
    auto* boot = BootUp::instance();
    return boot != nullptr && boot->isInit();
}

void GameMain::firstFrame() {
    stop();
    // Services, in this order, as their parts are built:
    //  - the consent boot (BootUp::init(), added as a child),
    addChild(BootUp::init());
    //  - the game text service (LOC, locTx),
    //  - the ad manager (or destroyAd() when it exists and is supported),
    //  - the promotion client (Tessaro::init with the application key),
    tessaroInterstitial = false;
    //  - the six promotion bridges, priority 10, on the promotion client's dispatcher,
    TessaroOutClick = false;
    //  - the rating prompt (when ads are supported; countPlay = 0).
    // Display: the hosts scale the stage to fill the screen exactly.
    stop();
    addEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &GameMain::progressing));
    totalFrameToLoad = 0;
    frameLoaded = 0;
    percentage = 0;
    framerate = reel::Stage::kFrameRate;
    delaycount = 5;
    if (auto bar = bar_content()) {
        if (auto text = bar->childAs<reel::TextField>("Loader_txt")) {
            text->setText("");
        }
        if (auto loadbar = bar->childAs<reel::Container>("loadbar")) {
            if (auto fill = loadbar->childByName("bar")) {
                fill->setScaleX(0);
            }
        }
    }
    // 0 keeps doLoadGame from starting the game; the timer or startAt sets it to 1.
    interstitialSkip = 0;
    preloaderActive = true;
    if (stage() != nullptr) {
        // Fires once after 5 * 1000 = 5000 ms. It runs from the first frame whether or not consent
        // is settled, while the progress count waits for consent, so either of the two can finish
        // first.
        timerPreloader =
            std::make_unique<reel::Timer>(stage()->scheduler(), delaycount * 1000.0, 1);
        timerPreloader->addEventListener(reel::Event::TIMER,
                                         reel::Listener::of(this, &GameMain::startGamePreloader));
        timerPreloader->start();
    }
    //  - the leave and resume dialog (LeaveUi with the stage and the root); until it exists,
    //    a stand-in that follows activation, so the game does not start in the background,
    if (leaveui == nullptr && stage() != nullptr) {
        activation_ = std::make_unique<ActivationWatch>(*stage());
        leaveui = activation_.get();
    }
    if (auto bar = bar_content()) {
        if (auto loading = bar->childAs<reel::TextField>("loading")) {
            locTx(*loading, "IDS_TR_LOADING", 1, true, "caseUp");
        }
        if (auto wait = bar->childAs<reel::TextField>("wait")) {
            locTx(*wait, "IDS_TR_PLEASE_WAIT", 1);
        }
        bar->gotoAndStop(2); // waiting for consent
    }
}

// Runs on every tick until the count is full. Ticks before consent is settled return early and are
// not counted, so the bar stays empty however long the consent flow takes.
void GameMain::progressing(reel::Event&) {
    if (!consentSettled()) {
        return;
    }
    auto bar = bar_content();
    if (!barShowsProgress_) {
        // The consent boot shows the bar when consent settles; without one, the first tick does.
        barShowsProgress_ = true;
        if (bar) {
            bar->gotoAndStop(1);
        }
    }
    // The promotion client joins here: Tessaro::initByEvent().
    totalFrameToLoad = framerate * delaycount;
    frameLoaded += 1;
    percentage = frameLoaded / totalFrameToLoad;
    // At 30 frames a second and a delaycount of 5 the total is 150 ticks: tick 75 gives 0.5 and
    // shows 50%, tick 150 gives 1.0 and shows 100%. Rounding down keeps 100 from showing early.
    int shown = static_cast<int>(std::floor(percentage * 100));
    if (bar) {
        if (auto text = bar->childAs<reel::TextField>("Loader_txt")) {
            text->setText(std::to_string(shown) + "%");
        }
        if (auto loadbar = bar->childAs<reel::Container>("loadbar")) {
            if (auto fill = loadbar->childByName("bar")) {
                fill->setScaleX(std::min(1.0, percentage));
            }
        }
    }
    // Removing the listener ends the count and ensures that a single poll is started. The poll
    // first looks one second later and then once a second until doLoadGame cancels it.
    if (shown >= 100) {
        removeEventListener(reel::Event::ENTER_FRAME,
                            reel::Listener::of(this, &GameMain::progressing));
        platform::Log::line("[preloader] progress complete after ", frameLoaded, " ticks");
        if (stage() != nullptr) {
            intervalWaitLoadGame = stage()->scheduler().interval(1000, [this] { doLoadGame(); });
        }
    }
}

// The timer's half of the start condition. It does not start the game itself; the poll sees
// interstitialSkip on its next pass.
void GameMain::startGamePreloader(reel::Event&) {
    preloaderActive = false;
    timerPreloader->removeEventListener(reel::Event::TIMER,
                                        reel::Listener::of(this, &GameMain::startGamePreloader));
    interstitialSkip = 1;
}

void GameMain::doLoadGame() {
    bool resumeOn = leaveui != nullptr && leaveui->resumeOn();
    bool backgroundMode = leaveui != nullptr && leaveui->backgroundMode();
    // Returning leaves the interval running, so the check is repeated a second later. A game held
    // back by an open resume panel or by background mode therefore starts by itself once that
    // ends.
    if (interstitialSkip == 0 || resumeOn || backgroundMode) {
        return;
    }
    preloaderActive = false;
    if (stage() != nullptr) {
        // Cancelled before play(), or the next pass would call play() again on a root that
        // readyGame has already stopped at "startFrame".
        stage()->scheduler().cancel(intervalWaitLoadGame);
    }
    intervalWaitLoadGame = 0;
    platform::Log::line("[preloader] starting the game");
    play();
}

// Shuts down whatever could still start the game the normal way: the progress listener, the timer
// and the poll. One left running could later move the root on from "startFrame". Consent is not
// checked here, so the caller has to wait for it.
void GameMain::startAt(int step) {
    removeEventListener(reel::Event::ENTER_FRAME, reel::Listener::of(this, &GameMain::progressing));
    if (timerPreloader) {
        timerPreloader->stop();
        timerPreloader->removeEventListener(
            reel::Event::TIMER, reel::Listener::of(this, &GameMain::startGamePreloader));
    }
    if (intervalWaitLoadGame != 0 && stage() != nullptr) {
        stage()->scheduler().cancel(intervalWaitLoadGame);
    }
    intervalWaitLoadGame = 0;
    preloaderActive = false;
    interstitialSkip = 1;
    // Has to be set before the jump, because readyGame sends currentStep as the first step to
    // play.
    currentStep = step;
    platform::Log::line("[preloader] skipped: starting at step ", step);
    gotoAndStop("startFrame");
}

// Reached through the "startFrame" hook. It holds the root on that frame, shows the main scene
// clip and starts a new step controller on it.
void GameMain::readyGame() {
    stop();
    platform::Log::line("[preloader] reached startFrame");
    if (stage() != nullptr) {
        framework::PointerCarrier::instance().setup(*stage(), *this);
    }
    auto m = main();
    // Without the clip no controller is made, so stepController() stays null and no NEXT_GAME goes
    // out.
    if (!m) {
        platform::Log::line("[preloader] the root has no main scene clip");
        return;
    }
    m->setVisible(true);
    controller_ = std::make_unique<framework::StepController>();
    controller_->start(m, totalStep, gameTitle, *this);
    // currentStep is still 0 after a normal preloader run, or the step that startAt was given.
    framework::MessageBus::instance().send(framework::Message::NEXT_GAME, currentStep);
}

// Also records the step as the current one, so it is more than a lookup; stepClassName reads the
// table without that effect. An index outside the table, negative ones included, makes at() throw
// std::out_of_range.
framework::StepClass GameMain::getClassNameByStep(int step) {
    platform::Log::line("根据ID返回当前类  ", step);
    currentStep = step;
    return m_clzList.at(static_cast<std::size_t>(step));
}

std::string GameMain::stepClassName(int step) const {
    return step >= 0 && step < stepTableSize() ? m_clzList[static_cast<std::size_t>(step)].name
                                               : std::string();
}

// Switching off always stops the music once the preloader frame is passed. Switching on works only
// while btnSound stands on its frame 1; on another frame, or without the button, the request
// changes nothing, so a caller restoring sound does not override the button.
void GameMain::activateSound(bool action) {
    if (currentFrame() <= 1) {
        return; // the preloader frame
    }
    auto& music = steps::MusicController::getInstance();
    if (action) {
        auto m = main();
        auto toggle = m ? m->childAs<reel::Clip>("btnSound") : nullptr;
        if (toggle && toggle->currentFrame() == 1) {
            music.setIsRunning(true);
        }
    } else {
        music.setIsRunning(false);
        music.stopEverySound();
    }
}

void GameMain::btnLinkHandler(reel::Event* e) {
    platform::Log::line("btnLinkHandler called");
    // onMoreGame passes nullptr, as a bus message has no click to stop.
    if (e != nullptr) {
        e->stopPropagation();
    }
    // Ads stay hidden while the other games are shown; pubMoreAppsDismissed brings them back.
    ads().setVisibility(false);
    promotion().showMoreGamesApp();
}

framework::AdService& GameMain::ads() {
    return *adMob_;
}

framework::PromotionService& GameMain::promotion() {
    return *promotion_;
}

framework::TextService& GameMain::text() {
    return *LOC_;
}

void GameMain::locTx(reel::TextField& field, const std::string& key, int lineLimit, bool setY,
                     std::string_view caseMode) {
    LOC_->locText(field, key, lineLimit, setY, caseMode);
}

// Both ends are included. For low 3 and high 5 the factor is 1 + 5 - 3 = 3; a draw of 0.99 gives
// 2.97, rounded down to 2, plus 3 is 5. The draw stays below 1, so 6 is not reached.
int GameMain::randomNumber(int low, int high) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    return static_cast<int>(std::floor(unit(random_) * (1 + high - low))) + low;
}

void GameMain::onMoreGame(reel::Event&) {
    btnLinkHandler(nullptr);
    platform::Log::line("more game handler....");
}

void GameMain::onMidLoading(reel::Event& e) {
    // The cast is unchecked, so this handler may be subscribed only to events that are
    // framework::Message objects.
    auto& m = static_cast<framework::Message&>(e);
    // This build has no mid-loading clip: the message goes on at once.
    std::string data = m.intData() ? std::to_string(*m.intData()) : std::string("none");
    platform::Log::line("[mid-loading] ", m.forwardName(), " ", data, " ", m.dataType());
    // The sender names the message to send next; its data and type go along unchanged. With an
    // empty name the chain ends here.
    if (!m.forwardName().empty()) {
        framework::MessageBus::instance().send(m.forwardName(), m.data(), m.dataType());
    }
}

void GameMain::subscribeActivate() {
    if (stage() != nullptr) {
        stage()->addEventListener(reel::Event::ACTIVATE,
                                  reel::Listener::of(this, &GameMain::tessaroOnActivate));
    }
}

void GameMain::pubMoreAppsClicked(reel::Event& e) {
    platform::Log::line(" +[EVENT]:", e.type());
    // Remembers that this click muted the sound, so that tessaroOnActivate or pubMoreAppsDismissed
    // knows to restore it.
    TessaroOutClick = true;
    activateSound(false);
    tessaroInterstitial = true;
    subscribeActivate();
}

void GameMain::pubBannerClicked(reel::Event& e) {
    pubMoreAppsClicked(e);
}
void GameMain::pubInterstitialsClicked(reel::Event& e) {
    pubMoreAppsClicked(e);
}

// An interstitial that is only displayed does not mute the sound or set TessaroOutClick, so the
// next activation just removes its listener unless a click comes in between.
void GameMain::pubInterstitialsDisplayed(reel::Event& e) {
    platform::Log::line(" +[EVENT]:", e.type());
    tessaroInterstitial = true;
    subscribeActivate();
}

void GameMain::tessaroOnActivate(reel::Event&) {
    if (stage() != nullptr) {
        // Listens for one return only; the next click or displayed interstitial subscribes again.
        stage()->removeEventListener(reel::Event::ACTIVATE,
                                     reel::Listener::of(this, &GameMain::tessaroOnActivate));
    }
    if (TessaroOutClick) {
        if (leaveui == nullptr || !leaveui->resumeOn()) {
            activateSound(true); // not while the resume panel is open
        }
        // Cleared so that a dismissal arriving after the activation does not switch the sound on a
        // second time.
        TessaroOutClick = false;
    }
}

void GameMain::pubMoreAppsDismissed(reel::Event& e) {
    platform::Log::line(" +[EVENT]:", e.type());
    // Covers a dismissal that comes before any activation; if the activation came first, the flag
    // is already false and only the ads are shown again.
    if (TessaroOutClick) {
        activateSound(true);
        TessaroOutClick = false;
    }
    ads().setVisibility(true);
}

void GameMain::pubInterstitialsDismissed(reel::Event& e) {
    platform::Log::line(" +[EVENT]:", e.type());
    TessaroOutClick = false;
    ads().setVisibility(true);
    tessaroInterstitial = false;
}

} // namespace shell
