#pragma once

#include "framework/GestureSource.h"
#include "reel/Clip.h"
#include "steps/IGoodCut.h"

#include <string>

namespace steps {

// A cutting tool. Its child `mc` takes the stroke: a press, moves, then the release or the
// pointer leaving `mc`. A downward stroke of more than 90 units succeeds: the cut sound plays,
// `amc` (when present) or the host plays on, PROGRESS_STEP goes out and CUT_DOWN is dispatched.
// While stroking the tool shows frame int(10 × y / 112) of its timeline for the pointer's depth y
// in `mc`, kept to its frames.
class ArrowCut : public reel::Clip, public IGoodCut, public framework::GestureSource {
public:
    static constexpr double kCutDepth = 90;
    static constexpr double kUnitsPerTenFrames = 112;

    ArrowCut();
    ~ArrowCut() override;

    void structInit() override;
    void cutWithMusic(const std::string& musicName = "cutMusic") override;
    reel::EventDispatcher& cutEvents() override { return *this; }
    // While armed: one stroke down the middle of `mc`, from near its top to near its bottom.
    std::optional<framework::Gesture> gesture() const override;

    const std::string& cutSound() const { return musicName_; }
    bool armed() const { return armed_; }
    bool stroking() const { return stroking_; }
    // The frame a stroke depth shows, kept to 1..frames.
    static int frameForDepth(double y, int frames);

protected:
    // Order of the success steps: YellowCut reports before it plays on.
    virtual bool reportsBeforePlaying() const { return false; }
    virtual bool playsCutSound() const { return true; }

private:
    void onAdded(reel::Event& e);
    void onRemoved(reel::Event& e);
    void onPress(reel::Event& e);
    void onMove(reel::Event& e);
    void onEnd(reel::Event& e);
    void endStroke();
    void succeed();
    void playSound();
    void report();
    void playOn();
    reel::Container* stroke() const;
    void listenStroke(bool on);

    std::string musicName_;
    double startY_ = 0;
    double lastY_ = 0;
    bool initialised_ = false;
    bool armed_ = false;
    bool stroking_ = false;
};

} // namespace steps
