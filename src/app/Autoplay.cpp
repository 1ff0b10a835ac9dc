/*
 * Plays the game by reading the stage once a tick and queueing timed input in answer. tick() first
 * settles the bookkeeping (closing a step that has ended, opening the next, measuring progress)
 * and only then picks one target and hands its gesture to the player. The last entry of steps_ is
 * the record of the open step: gestures, frame times and the reason for a failure gather there
 * until closeStep() seals it, and report() turns the list into JSON. A run ends through finish(),
 * which queues an "exiting" event and makes later ticks return early.
 */
#include "app/Autoplay.h"

#include "app/InputQueue.h"
#include "app/Screenshot.h"
#include "framework/GestureSource.h"
#include "framework/MessageBus.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/Stage.h"
#include "shell/GameMain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace app {

namespace {

// Bound classes of the buttons that move a scene on to the next step.
constexpr const char* kNextButtonClasses[] = {"BtnNextLink"};

struct Waiting {
    reel::DisplayObject* object;
    framework::Gesture gesture;
};

// The pointers are bare and good only while the stage keeps its objects, so callers use the list
// within the call that made it and never store it.
std::vector<Waiting> waitingObjects(reel::Stage& stage) {
    std::vector<Waiting> out;
    stage.forEachDescendant([&out](reel::DisplayObject& o) {
        if (auto* source = dynamic_cast<framework::GestureSource*>(&o)) {
            if (auto g = source->gesture()) {
                out.push_back({&o, std::move(*g)});
            }
        }
    });
    return out;
}

// Where a gesture starts and ends, to tell one wait of an object from the next.
std::pair<reel::Point, reel::Point> anchors(const framework::Gesture& g) {
    if (!g.points.empty()) {
        return {g.points.front(), g.points.back()};
    }
    // A gesture without points is placed by the middle of its area: x 100 with width 40 gives 120,
    // used as both start and end.
    reel::Point centre{g.area.x + g.area.width / 2, g.area.y + g.area.height / 2};
    return {centre, centre};
}

std::string describe(const Waiting& w) {
    std::string who = w.object->name().empty() ? std::string("(unnamed)") : w.object->name();
    return who + ": " + w.gesture.describe();
}

bool isNextButton(const reel::DisplayObject& o) {
    if (!o.isClip()) {
        return false;
    }
    const reel::Symbol* symbol = static_cast<const reel::Clip&>(o).symbol();
    for (const char* cls : kNextButtonClasses) {
        if (symbol != nullptr && symbol->className == cls) {
            return true;
        }
    }
    return false;
}

// Walks from the object up through its parents, because a hidden or fully transparent ancestor
// hides everything below it.
bool shown(const reel::DisplayObject& o) {
    for (const reel::DisplayObject* p = &o; p != nullptr; p = p->parent()) {
        if (!p->visible() || p->alpha() <= 0) {
            return false;
        }
    }
    return o.onStage();
}

} // namespace

Autoplay::Autoplay(reel::Stage& stage, InputQueue& queue, Settings settings)
    : stage_(stage), queue_(queue), settings_(std::move(settings)), player_(settings_.seed) {
    auto& bus = framework::MessageBus::instance();
    bus.subscribe(framework::Message::NEXT_GAME,
                  reel::Listener::of(this, &Autoplay::onStepMessage));
    bus.subscribe(framework::Message::MENU_CHANGE,
                  reel::Listener::of(this, &Autoplay::onStepMessage));
    platform::Log::line("[autoplay] playing ", settings_.wholeGame ? "the whole game" : "one step",
                        ", seed ", settings_.seed);
}

Autoplay::~Autoplay() {
    auto& bus = framework::MessageBus::instance();
    // The bus is shared by the process, so the listeners must go before this object does; they are
    // named by the same object and method as in the constructor.
    bus.unsubscribe(framework::Message::NEXT_GAME,
                    reel::Listener::of(this, &Autoplay::onStepMessage));
    bus.unsubscribe(framework::Message::MENU_CHANGE,
                    reel::Listener::of(this, &Autoplay::onStepMessage));
}

void Autoplay::onStepMessage(reel::Event&) {
    // Only a flag is set here; tick() closes the step later, outside the sending of the message.
    moved_ = true;
}

std::vector<reel::DisplayObject*> Autoplay::nextButtons(reel::Stage& stage) {
    std::vector<reel::DisplayObject*> out;
    stage.forEachDescendant([&out](reel::DisplayObject& o) {
        if (isNextButton(o) && shown(o) && o.mouseEnabled() && !o.bounds(nullptr).isEmpty()) {
            out.push_back(&o);
        }
    });
    return out;
}

// Gives an empty string while the root, its main clip, the scene or the scene's symbol is missing,
// as can happen during the boot.
std::string Autoplay::sceneSymbol() const {
    auto* root = shell::GameMain::instance();
    auto main = root != nullptr ? root->main() : nullptr;
    auto scene = main ? main->childAs<reel::Clip>("stepMC") : nullptr;
    return scene && scene->symbol() != nullptr ? scene->symbol()->name : std::string();
}

int Autoplay::sceneFrame() const {
    auto* root = shell::GameMain::instance();
    auto main = root != nullptr ? root->main() : nullptr;
    auto scene = main ? main->childAs<reel::Clip>("stepMC") : nullptr;
    return scene ? scene->currentFrame() : 0;
}

void Autoplay::openStep(int index, const std::string& className, long tick) {
    StepRun run;
    run.index = index;
    run.className = className;
    run.scene = sceneSymbol();
    run.startTick = tick;
    steps_.push_back(std::move(run));
    // Taken from the file clock, not from ticks, because pictureSaved() compares it with the
    // modification times of files.
    stepSince_ = std::filesystem::file_time_type::clock::now();
    // Starting from the frame the scene is on now means that only frames beyond it count as
    // progress.
    furthestFrame_ = sceneFrame();
    open_ = true;
    // A message that ended the previous step must not close this one on the next tick.
    moved_ = false;
    lastProgress_ = tick;
    // Takes the later of the two times, so a gesture still under way keeps its wait: at tick 100
    // with busyUntil_ at 120 the result stays 120, not 108.
    busyUntil_ = std::max(busyUntil_, tick + kSettleTicks);
    platform::Log::line("[autoplay] step ", index, " ", className, " (", steps_.back().scene, ")");
}

void Autoplay::closeStep(long tick, bool done, const std::string& reason) {
    // Does nothing when no step is open, so steps_.back() below always has a record to refer to.
    if (!open_) {
        return;
    }
    open_ = false;
    StepRun& run = steps_.back();
    run.ticks = tick - run.startTick;
    run.done = done;
    run.reason = reason;
    // The scene may not have existed yet when the step was opened, so its name is looked up once
    // more.
    if (run.scene.empty()) {
        run.scene = sceneSymbol();
    }
    double seconds = static_cast<double>(run.ticks) / reel::Stage::kFrameRate;
    platform::Log::line("[autoplay] step ", run.index, " ", done ? "done" : "stuck", " after ",
                        run.ticks, " ticks, ", run.gestures.size(), " gestures",
                        reason.empty() ? "" : ": ", reason);
    if (settings_.progressLines) {
        std::printf("step %2d  %-14s %6.1f s  %s\n", run.index, run.className.c_str(), seconds,
                    done ? "done" : "STUCK");
        std::fflush(stdout);
    }
}

void Autoplay::tick(long tick) {
    lastTick_ = tick;
    if (finished_) {
        return;
    }
    if (steps_.empty() && lastProgress_ == 0) {
        lastProgress_ = tick; // the boot counts from the first tick
    }
    auto* root = shell::GameMain::instance();
    auto* controller = root != nullptr ? root->stepController() : nullptr;
    // An index of -1 means there is no controller yet; no step is opened until it is 0 or more.
    int index = controller != nullptr ? controller->currentIndex() : -1;
    // The end step is done once its picture is saved, in the whole game and on its own.
    if (open_ && steps_.back().index == kLastStep && !steps_.back().placeholder && pictureSaved()) {
        closeStep(tick, true, "");
        finishGame(tick);
        return;
    }
    // The index is compared as well as the flag, so a step change that came without either message
    // is noticed too.
    if (open_ && (moved_ || index != steps_.back().index)) {
        int closing = steps_.back().index;
        // The end step is done by its saved picture; a placeholder by being passed.
        bool needsPicture =
            settings_.wholeGame && closing == kLastStep && !steps_.back().placeholder;
        closeStep(tick, !needsPicture, needsPicture ? "passed without a saved picture" : "");
        // The end step finishes the run even when it was closed as not done; finishGame() then
        // finds it missing from the finished steps. Otherwise the next step can open within this
        // same tick.
        if (!settings_.wholeGame || closing == kLastStep) {
            finishGame(tick);
            return;
        }
    }
    if (!open_ && index >= 0) {
        openStep(index, controller->currentClass(), tick);
        // A step whose scene is not drawn yet plays on the placeholder scene.
        steps_.back().placeholder = steps_.back().scene == "PlaceholderScene";
    }
    auto waiting = waitingObjects(stage_);
    // Progress: what waits changes (which objects, which kinds of gesture, how many points;
    // not where, so a bobbing item is no progress), or the scene reaches a frame it had not
    // reached in this step (a looping scene is no progress).
    std::string signature;
    // Puts the address, gesture kind and number of points of each waiting object into one string,
    // so a single comparison with the last tick's string shows any change.
    for (const auto& w : waiting) {
        char key[64];
        std::snprintf(key, sizeof key, "%p %s %zu;", static_cast<void*>(w.object),
                      framework::Gesture::kindName(w.gesture.kind), w.gesture.points.size());
        signature += key;
    }
    if (signature != lastWaiting_) {
        lastWaiting_ = signature;
        lastProgress_ = tick;
    }
    // Compares with the highest frame seen in this step: a scene that loops from 40 back to 1
    // makes no progress until it reaches 41.
    if (int frame = sceneFrame(); open_ && frame > furthestFrame_) {
        furthestFrame_ = frame;
        lastProgress_ = tick;
    }
    // Stands before the busy check, so the limit also holds while a gesture is under way. With the
    // last progress at tick 100 and a limit of 1800, the step is stuck at tick 1901.
    if (tick - lastProgress_ > kStuckTicks) {
        stuck(tick);
        return;
    }
    if (tick < busyUntil_) {
        return; // a gesture is under way, or its scene is answering
    }
    std::vector<InputScript::Event> events;
    std::string what;
    // Next buttons only once nothing else waits: they end the scene.
    auto first = std::find_if(waiting.begin(), waiting.end(),
                              [](const Waiting& w) { return !isNextButton(*w.object); });
    std::vector<reel::DisplayObject*> buttons;
    // The stage is searched for next buttons only when no other object waits, so a button that
    // itself reports a gesture is handled here and not as a waiting object.
    if (first == waiting.end()) {
        buttons = nextButtons(stage_);
    }
    // Which wait the robot is about to answer: a new one is looked at first.
    const reel::DisplayObject* target = first != waiting.end() ? first->object
                                        : buttons.empty()      ? nullptr
                                                               : buttons.front();
    if (target == nullptr) {
        return;
    }
    bool choosing =
        first != waiting.end() && first->gesture.kind == framework::Gesture::Kind::Choose;
    std::string kind = first != waiting.end() ? framework::Gesture::kindName(first->gesture.kind)
                                              : std::string("next");
    // The same object is told by a weak reference, not its address: an object made where one
    // just went is another wait.
    auto is = [target](const std::weak_ptr<const reel::DisplayObject>& known) {
        auto held = known.lock();
        return held != nullptr && held.get() == target;
    };
    // A wait is new when another object or another kind of gesture waits, or the same object
    // asks for the same kind somewhere else (a step asking for one placement after another).
    // Where it asks is compared with the last gesture performed only, so that an item bobbing
    // while the robot looks at it does not start the look again.
    auto [from, to] = anchors(first != waiting.end() ? first->gesture : framework::Gesture{});
    // Either end moving more than 50 units makes a new wait. A start that goes from (100, 100) to
    // (130, 140) has moved exactly 50 and is still the same one. The far-off initial values make
    // the very first wait count as moved.
    bool moved = std::hypot(from.x - actedFrom_.x, from.y - actedFrom_.y) > kSamePlace ||
                 std::hypot(to.x - actedTo_.x, to.y - actedTo_.y) > kSamePlace;
    bool lookAgain = looking_ && (!is(lookObject_) || kind != lookKind_); // another came up
    // A look starts when the target differs from the one last acted on, and starts afresh when
    // another target comes up meanwhile. While the same target is being looked at nothing is
    // reset, so lookUntil_ is reached: a look begun at tick 200 ends at 230, or at 260 for a
    // choice.
    if ((!looking_ && (!is(actedObject_) || kind != actedKind_ || moved)) || lookAgain) {
        looking_ = true;
        lookObject_ = target->weak_from_this();
        lookKind_ = kind;
        lookUntil_ = tick + (choosing ? kChooseLookTicks : kLookTicks);
    }
    // For a repeated gesture of the same wait lookUntil_ has already passed, so the settle time
    // alone holds it back.
    if (tick < lookUntil_) {
        return;
    }
    looking_ = false;
    // Remembered before the gesture is played, so the wait counts as answered even if the player
    // returns no events for it.
    actedObject_ = target->weak_from_this();
    actedKind_ = kind;
    actedFrom_ = from;
    actedTo_ = to;
    if (first != waiting.end()) {
        const Waiting& w = *first;
        events = player_.play(w.gesture, tick);
        what = w.gesture.describe();
        // The choice counts from 0 and is shown counting from 1; a negative value means nothing
        // was chosen.
        if (player_.lastChoice() >= 0) {
            what += " (chose " + std::to_string(player_.lastChoice() + 1) + ")";
        }
    } else {
        // The press goes to the middle of the button's box: x 300 with width 80 gives 340.
        // nextButtons() has already left out buttons with an empty box.
        reel::Rect b = buttons.front()->bounds(nullptr);
        auto tap = framework::Gesture::tap({b.x + b.width / 2, b.y + b.height / 2});
        events = player_.play(tap, tick);
        what = tap.describe() + " (next button)";
    }
    if (events.empty()) {
        return;
    }
    // Counted from the last event, not from now: if that event is due at tick 245, nothing new
    // starts before 253.
    busyUntil_ = events.back().tick + kSettleTicks;
    for (auto& e : events) {
        queue_.add(std::move(e));
    }
    platform::Log::line("[autoplay] ", what);
    // A gesture made before any step is open is performed and logged, but there is no record to
    // add it to.
    if (open_) {
        steps_.back().gestures.push_back(std::move(what));
    }
}

void Autoplay::finishGame(long tick) {
    // A set of indices, so a step played twice counts once; the whole game needs 32 different
    // ones, 0 to 31. A single-step run comes here only after its step was closed as done.
    std::set<int> done;
    for (const auto& s : steps_) {
        if (s.done) {
            done.insert(s.index);
        }
    }
    finish(tick, !settings_.wholeGame || done.size() == kLastStep + 1);
}

bool Autoplay::pictureSaved() const {
    namespace fs = std::filesystem;
    if (settings_.saveDir.empty()) {
        return false;
    }
    // With an error code a folder that does not exist gives an empty loop and the answer false
    // instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(settings_.saveDir, ec)) {
        if (entry.is_regular_file(ec) && entry.last_write_time(ec) >= stepSince_) {
            return true;
        }
    }
    return false;
}

void Autoplay::stuck(long tick) {
    // Without an open step the game never got through its boot. A record with the index -1 is made
    // so that the report has a place for the reason, the frame and what was waiting.
    if (!open_) {
        StepRun boot;
        boot.className = "(boot)";
        boot.startTick = 0;
        steps_.push_back(std::move(boot));
        open_ = true;
    }
    StepRun& run = steps_.back();
    run.frame = sceneFrame();
    for (const auto& w : waitingObjects(stage_)) {
        run.waiting.push_back(describe(w));
    }
    if (!settings_.reportFile.empty()) {
        std::filesystem::path report(settings_.reportFile);
        // The picture lies beside the report and takes its name: "out/run.json" stuck in step 7
        // gives "out/run-stuck-7.png".
        std::filesystem::path shot = report.parent_path() / (report.stem().string() + "-stuck-" +
                                                             std::to_string(run.index) + ".png");
        if (Screenshot::write(stage_, shot.string())) {
            run.screenshot = shot.string();
        }
    }
    closeStep(tick, false, "no progress for " + std::to_string(kStuckTicks / 30) + " s");
    finish(tick, false);
}

void Autoplay::finish(long tick, bool reachedEnd) {
    finished_ = true;
    reachedEnd_ = reachedEnd;
    platform::Log::line("[autoplay] ", reachedEnd ? "reached the end" : "did not reach the end",
                        " at tick ", tick);
    InputScript::Event end;
    end.tick = tick;
    end.kind = "exiting";
    queue_.add(end);
}

void Autoplay::frameTime(double ms, std::size_t rasterBytes) {
    // Times measured while no step is open, such as during the boot, are dropped.
    if (open_ && !steps_.empty()) {
        steps_.back().frameMs.push_back(ms);
        steps_.back().rasterPeak = std::max(steps_.back().rasterPeak, rasterBytes);
    }
}

void Autoplay::drawTime(double ms) {
    if (open_ && !steps_.empty()) {
        steps_.back().drawMs.push_back(ms);
    }
}

namespace {
// The worst and the 95th-percentile (nearest rank) of a step's frame times.
nlohmann::json frameFigures(std::vector<double> ms) {
    if (ms.empty()) {
        return nullptr;
    }
    std::sort(ms.begin(), ms.end());
    // Adding 99 before dividing rounds the rank up. For 20 frames it is (1900 + 99) / 100 = 19, so
    // the 19th smallest time, at index 18, is taken.
    std::size_t rank = (ms.size() * 95 + 99) / 100;
    return {{"frames", ms.size()},
            {"p95", ms[std::max<std::size_t>(rank, 1) - 1]},
            {"worst", ms.back()}};
}
} // namespace

nlohmann::json Autoplay::report() const {
    using nlohmann::json;
    json steps = json::array();
    for (const auto& s : steps_) {
        json one = {{"index", s.index},
                    {"class", s.className},
                    {"scene", s.scene},
                    {"ticks", s.ticks},
                    {"gestures", s.gestures.size()},
                    {"performed", s.gestures},
                    {"result", s.done ? "done" : "stuck"},
                    {"frame_ms", frameFigures(s.frameMs)},
                    {"raster_peak_bytes", s.rasterPeak}};
        // Drawing times come from the window alone, so without any the key is left out instead of
        // being written as null.
        if (!s.drawMs.empty()) {
            one["draw_ms"] = frameFigures(s.drawMs);
        }
        if (!s.done) {
            one["reason"] = s.reason;
            one["frame"] = s.frame;
            one["waiting"] = s.waiting;
            one["screenshot"] = s.screenshot.empty() ? json(nullptr) : json(s.screenshot);
        }
        steps.push_back(std::move(one));
    }
    return {{"mode", settings_.wholeGame ? "game" : "step"},
            {"seed", settings_.seed},
            {"result", reachedEnd_ ? "done" : "stuck"},
            {"ticks", lastTick_},
            {"steps", std::move(steps)}};
}

// Must run before report() is used as the final account: a step still open is given its frame and
// waiting objects and closed as not done.
bool Autoplay::writeReport() {
    if (open_) {
        StepRun& run = steps_.back();
        run.frame = sceneFrame();
        for (const auto& w : waitingObjects(stage_)) {
            run.waiting.push_back(describe(w));
        }
        closeStep(lastTick_, false, "the run ended first");
    }
    if (settings_.reportFile.empty() || reported_) {
        // No report file asked for, or one already attempted, counts as success. reported_ is set
        // before the writing, so the file is attempted once at most.
        return true;
    }
    reported_ = true;
    std::string text = report().dump(1) + "\n";
    std::ofstream out(settings_.reportFile, std::ios::trunc);
    // The flush is part of the check because a write may only fill a buffer; a full disk can show
    // itself first when the buffer is emptied.
    if (!out || !out.write(text.data(), static_cast<std::streamsize>(text.size())) ||
        !out.flush()) {
        platform::Log::line("[autoplay] report ", settings_.reportFile, ": cannot write it");
        return false;
    }
    platform::Log::line("[autoplay] report ", settings_.reportFile);
    return true;
}

} // namespace app
