#pragma once

#include "framework/GameRoot.h"
#include "framework/StepClass.h"
#include "framework/StepController.h"
#include "framework/StepFactory.h"
#include "reel/Clip.h"
#include "reel/Scheduler.h"
#include "reel/Timer.h"
#include "shell/ActivationWatch.h"
#include "shell/LeaveState.h"

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace reel {
class TextField;
}

namespace shell {

// The root clip. Frame 1 is the preloader frame with the panel `bar_content`; the frame
// labelled "startFrame" holds the main scene clip `main`, on which every scene plays. The root
// builds the step table and the first choices, starts the services on its first frame, runs
// the preloader, and once consent is settled and the preloader has run out plays on to
// "startFrame" and hands `main` to the step controller.
//
// Services join the first frame as they are built; their places are marked in the first-frame
// script; the preloader waits for the consent boot to settle.
class GameMain : public reel::Clip, public framework::StepFactory, public framework::GameRoot {
public:
    static constexpr int kStepCount = 15;
    static constexpr const char* kGameTitle = "photo";

    GameMain();
    ~GameMain() override;

    // The root, once it is on the stage.
    static GameMain* instance();
    // Shared press counter of the skip and next buttons.
    static int& callNext();

    // Step factory
    framework::StepClass getClassNameByStep(int step) override;
    int stepTableSize() const override { return static_cast<int>(m_clzList.size()); }
    // The class name at a step index, "" outside the table (no log line, no state).
    std::string stepClassName(int step) const;

    // The short boot of the scene tools: once consent is settled, skip the preloader and its
    // waits and start the step controller at `step`.
    void startAt(int step);

    void activateSound(bool action) override;

    // The root's seams (registered as GameRoot::instance() while the root is on the stage).
    // Until their services exist: ads never supported unless the simulated network serves
    // self-closing test ads, a promotion client that logs, and the English texts.
    int& pressCount() override { return callNext(); }
    framework::AdService& ads() override;
    framework::PromotionService& promotion() override;
    framework::TextService& text() override;
    bool isPreloaderActive() const override { return preloaderActive; }
    void setPreloaderActive(bool active) override { preloaderActive = active; }
    // The root's locText: a key's text into a field (line limit, setY, case mode by name).
    void locTx(reel::TextField& field, const std::string& key, int lineLimit = 1, bool setY = true,
               std::string_view caseMode = "caseNo");
    void btnLinkHandler(reel::Event* e = nullptr);
    int randomNumber(int low = 0, int high = 1);

    // Promotion bridges (their subscription joins with the promotion client).
    void pubMoreAppsClicked(reel::Event& e);
    void pubBannerClicked(reel::Event& e);
    void pubInterstitialsClicked(reel::Event& e);
    void pubInterstitialsDisplayed(reel::Event& e);
    void pubMoreAppsDismissed(reel::Event& e);
    void pubInterstitialsDismissed(reel::Event& e);
    void tessaroOnActivate(reel::Event& e);

    std::shared_ptr<reel::Clip> bar_content() const;
    std::shared_ptr<reel::Clip> main() const;
    framework::StepController* stepController() const { return controller_.get(); }
    // The leave and resume dialog; until it is built, the first frame sets a stand-in that
    // follows activation only. The start poll reads it.
    LeaveState* leaveui = nullptr;

    bool preloaderActive = true;
    bool tessaroInterstitial = false;
    bool TessaroOutClick = false;
    int countPlay = 0;
    double totalFrameToLoad = 0;
    double frameLoaded = 0;
    double percentage = 0;
    double framerate = 30;
    int delaycount = 5;
    int interstitialSkip = 0;
    int currentStep = 0;
    int totalStep = kStepCount;
    std::string gameTitle = kGameTitle;

protected:
    void attached() override;

private:
    void initStage();
    void firstFrame();
    void readyGame();
    void progressing(reel::Event& e);
    void startGamePreloader(reel::Event& e);
    void doLoadGame();
    void onMoreGame(reel::Event& e);
    void onMidLoading(reel::Event& e);
    bool consentSettled() const;
    void subscribeActivate();

    std::vector<framework::StepClass> m_clzList;
    std::unique_ptr<framework::StepController> controller_;
    std::unique_ptr<reel::Timer> timerPreloader;
    std::unique_ptr<ActivationWatch> activation_;
    reel::Scheduler::Handle intervalWaitLoadGame = 0;
    bool initialised_ = false;
    bool barShowsProgress_ = false;
    std::mt19937 random_{std::random_device{}()};
    std::unique_ptr<framework::AdService> adMob_;
    std::unique_ptr<framework::PromotionService> promotion_;
    std::unique_ptr<framework::TextService> LOC_;
};

} // namespace shell
