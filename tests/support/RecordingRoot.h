#pragma once

#include "framework/AdService.h"
#include "framework/GameRoot.h"
#include "framework/PromotionService.h"
#include "framework/TextService.h"
#include "reel/TextField.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A game root for tests, registered while alive. It is its own ad, promotion and text service
// and records what game code asks of it: presses, sound switches, the preloader flag,
// interstitials shown, labels written and their line limits. The end of an interstitial waits
// until endAd(); the ad events themselves can be dispatched on the root.
class RecordingRoot : public framework::GameRoot,
                      public framework::AdService,
                      public framework::PromotionService,
                      public framework::TextService {
public:
    RecordingRoot() { registerInstance(this); }
    ~RecordingRoot() override { unregisterInstance(this); }
    RecordingRoot(const RecordingRoot&) = delete;
    RecordingRoot& operator=(const RecordingRoot&) = delete;

    int& pressCount() override { return presses; }
    void activateSound(bool on) override { sound.push_back(on); }
    framework::AdService& ads() override { return *this; }
    framework::PromotionService& promotion() override { return *this; }
    framework::TextService& text() override { return *this; }
    bool isPreloaderActive() const override { return preloader; }
    void setPreloaderActive(bool active) override { preloader = active; }

    bool isSupported() const override { return supported; }
    void showInterstitialAd(bool) override { ++interstitials; }
    void setVisibility(bool) override {}
    void whenInterstitialEnds(std::function<void()> done) override { pending = std::move(done); }
    // Ends the interstitial asked for last, dismissed or failed alike.
    void endAd() {
        auto done = std::move(pending);
        pending = nullptr;
        if (done) {
            done();
        }
    }

    void showMoreGamesApp() override {}
    void showHouseInterstitial() override {}

    std::string text(const std::string& key, int) override { return key; }
    // The key, with " up" when written in upper case, is recorded and becomes the field's text.
    void write(reel::TextField& field, const std::string& key, int caseMode) override {
        labels.push_back(key + (caseMode == CaseUp ? " up" : ""));
        field.setText(labels.back());
    }
    void locText(reel::TextField& field, const std::string& key, int lineLimit, bool setY,
                 std::string_view caseMode) override {
        lineLimits.push_back(lineLimit);
        TextService::locText(field, key, lineLimit, setY, caseMode);
    }

    int presses = 0;
    bool supported = true;
    bool preloader = false;
    int interstitials = 0;
    std::vector<bool> sound;
    std::vector<std::string> labels;
    std::vector<int> lineLimits;
    std::function<void()> pending;
};
