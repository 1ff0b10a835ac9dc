#pragma once

#include "app/GesturePlayer.h"
#include "reel/Event.h"
#include "reel/Point.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace reel {
class DisplayObject;
class Stage;
} // namespace reel

namespace app {

class InputQueue;

// The autoplay robot: plays the game, or the --step / --scene scene, through the host's input
// queue alone, as a child would. Each tick it reads the stage through the runtime's public API:
// objects that wait for the player say their gesture (framework::GestureSource), and it performs
// the first one's as timed input; where nothing waits but a next button is shown, it presses
// that; otherwise it waits. It never calls a component, a step or a scene. It keeps a child's
// pace: a wait it has not acted on yet is looked at for a moment before the gesture starts.
//
// A step is done when the step controller moves on from it (its scene's end message, a next
// button, a choice). The end step is done when its picture has been saved (a new file in the
// headless save folder); while it is a stand-in, when it is passed. The whole game is done when
// every step 0-31 is; a single step when it is. A step that makes no progress for 60 seconds of
// game time (no change in what waits, no frame of its scene reached for the first time) is
// stuck, and the run ends.
class Autoplay {
public:
    static constexpr long kStuckTicks = 60 * 30;
    static constexpr long kSettleTicks = 8; // after a gesture, before the next one
    // A child's pace: when what waits changes, the robot first looks (sees the hand, finds the
    // thing, reaches for it); a choice takes longer. Further gestures of the same wait follow
    // after the settle alone.
    static constexpr long kLookTicks = 30;
    static constexpr long kChooseLookTicks = 60;
    // Stage units within which the same object's next gesture counts as the same wait.
    static constexpr double kSamePlace = 50;
    static constexpr int kLastStep = 31;

    struct Settings {
        unsigned seed = 1;
        std::string reportFile; // "" for none
        bool wholeGame = true;  // else: one step, the one the short boot starts
        bool progressLines = false;
        // The headless save dialog's folder: the end step is done once a picture lands there.
        std::string saveDir;
    };

    Autoplay(reel::Stage& stage, InputQueue& queue, Settings settings);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // At the start of each tick, before the queued input of that tick is delivered.
    void tick(long tick);
    // The game thread's time of the tick just run, in ms, and the bytes the raster caches hold
    // after it: kept per step for the report (the time's figures, the bytes' peak).
    void frameTime(double ms, std::size_t rasterBytes = 0);
    // The window's drawing thread's time of a frame it drew, in ms, kept per step alike.
    void drawTime(double ms);
    // The run has reached its end (every step done) or a step is stuck.
    bool finished() const { return finished_; }
    // 0 when the run reached its end, else 3.
    int exitCode() const { return reachedEnd_ ? 0 : 3; }
    // The report (written to the report file by writeReport()).
    nlohmann::json report() const;
    // Writes the report file, if one was asked for; closes an open step as not done.
    bool writeReport();

    // The next buttons on the stage, shown and reachable, by their bound class.
    static std::vector<reel::DisplayObject*> nextButtons(reel::Stage& stage);

private:
    struct StepRun {
        int index = -1;
        std::string className;
        std::string scene;
        long startTick = 0;
        long ticks = 0;
        std::vector<std::string> gestures;
        bool done = false;
        bool placeholder = false; // a stand-in step, done by being passed
        std::string reason;       // why it did not finish
        int frame = 0;
        std::vector<std::string> waiting;
        std::string screenshot;
        std::vector<double> frameMs;
        std::vector<double> drawMs;
        std::size_t rasterPeak = 0;
    };

    void onStepMessage(reel::Event& e);
    void closeStep(long tick, bool done, const std::string& reason);
    void openStep(int index, const std::string& className, long tick);
    void perform(long tick);
    void stuck(long tick);
    void finish(long tick, bool reachedEnd);
    void finishGame(long tick);
    bool pictureSaved() const;
    std::string sceneSymbol() const;
    int sceneFrame() const;

    reel::Stage& stage_;
    InputQueue& queue_;
    Settings settings_;
    GesturePlayer player_;
    std::vector<StepRun> steps_;
    bool open_ = false;
    bool moved_ = false;
    bool finished_ = false;
    bool reachedEnd_ = false;
    bool reported_ = false;
    long busyUntil_ = 0;
    long lastProgress_ = 0;
    long lastTick_ = 0;
    std::string lastWaiting_;
    // The pace: the wait last acted on, and the one being looked at.
    std::weak_ptr<const reel::DisplayObject> actedObject_;
    std::string actedKind_;
    reel::Point actedFrom_{-1e9, -1e9};
    reel::Point actedTo_{-1e9, -1e9};
    bool looking_ = false;
    std::weak_ptr<const reel::DisplayObject> lookObject_;
    std::string lookKind_;
    long lookUntil_ = 0;
    int furthestFrame_ = 0;
    std::filesystem::file_time_type stepSince_{};
};

} // namespace app
