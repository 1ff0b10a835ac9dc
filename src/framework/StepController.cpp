/*
 * Runs the game's steps one at a time on the main clip. Bus messages end in bringUp(), which
 * disposes the old step, moves the clip to the new frame, makes the step from the factory's class
 * and plays it. SKIP_STEP only stores a target, which the next MENU_CHANGE uses up. start() must
 * come first, and the factory, held by plain pointer, must outlive the controller's use of it.
 */
#include "framework/StepController.h"

#include "framework/MessageBus.h"
#include "framework/StepFactory.h"
#include "platform/Log.h"
#include "reel/Clip.h"
#include "reel/Stage.h"

namespace framework {

StepController::~StepController() {
    stopListening();
}

void StepController::start(std::shared_ptr<reel::Clip> main, int stepCount, std::string title,
                           StepFactory& factory) {
    main_ = std::move(main);
    stepCount_ = stepCount;
    title_ = std::move(title);
    factory_ = &factory;
    auto& bus = MessageBus::instance();
    bus.subscribe(Message::NEXT_GAME, reel::Listener::of(this, &StepController::onNextGame));
    bus.subscribe(Message::MENU_CHANGE, reel::Listener::of(this, &StepController::onMenuChange));
    bus.subscribe(Message::SKIP_STEP, reel::Listener::of(this, &StepController::onSkipStep));
    bus.subscribe(Message::SKIP_GAME, reel::Listener::of(this, &StepController::onSkipGame));
    progress_.attach(main_);
    platform::Log::line("[steps] controller started: '", title_, "', ", stepCount_, " steps of ",
                        factory.stepTableSize(), " in the table");
}

void StepController::stopListening() {
    auto& bus = MessageBus::instance();
    bus.unsubscribe(Message::NEXT_GAME, reel::Listener::of(this, &StepController::onNextGame));
    bus.unsubscribe(Message::MENU_CHANGE, reel::Listener::of(this, &StepController::onMenuChange));
    bus.unsubscribe(Message::SKIP_STEP, reel::Listener::of(this, &StepController::onSkipStep));
    bus.unsubscribe(Message::SKIP_GAME, reel::Listener::of(this, &StepController::onSkipGame));
    progress_.detach();
}

void StepController::onNextGame(reel::Event& e) {
    auto& m = static_cast<Message&>(e);
    // An explicit move cancels a pending skip, so a later MENU_CHANGE cannot jump to a stale
    // target.
    skipTarget_.reset();
    // As index_ begins at -1, a first message without data brings up step 0.
    bringUp(m.intData().value_or(index_ + 1));
}

void StepController::onMenuChange(reel::Event&) {
    // After SKIP_STEP 5 this gives 5; the target is then cleared, so the next MENU_CHANGE goes on
    // to 6.
    int target = skipTarget_.value_or(index_ + 1);
    skipTarget_.reset();
    bringUp(target);
}

void StepController::onSkipStep(reel::Event& e) {
    auto& m = static_cast<Message&>(e);
    if (auto target = m.intData()) {
        skipTarget_ = *target;
    } else {
        platform::Log::line("[steps] SKIP_STEP without a step index; ignored");
    }
}

void StepController::onSkipGame(reel::Event&) {
    platform::Log::line("[steps] step ", index_, " skipped");
}

void StepController::bringUp(int index) {
    if (factory_ == nullptr || !main_) {
        return;
    }
    // With a table of 10 entries, going on from step 9 asks for 10 and lands on 0; negative
    // indexes do the same.
    if (index < 0 || index >= factory_->stepTableSize()) {
        platform::Log::line("[steps] no step ", index, "; back to step 0");
        index = 0;
    }
    if (step_) {
        // Moved out first, so currentStep() is already null during dispose(). The old step is
        // destroyed at the end of this block, before the new one is made.
        auto leaving = std::move(step_);
        leaving->dispose();
    }
    index_ = index;
    StepClass cls = factory_->getClassNameByStep(index);
    className_ = cls.name;
    // The clip is on the step's frame before the step is made and played, so play() finds that
    // frame's children.
    main_->gotoAndStop(index + 1);
    step_ = cls.make ? cls.make() : nullptr;
    // index_ and className_ are already set here, so the next message still moves on from this
    // index.
    if (!step_) {
        platform::Log::line("[steps] step ", index, " has no class");
        return;
    }
    platform::Log::line("[steps] step ", index, " ", className_);
    // The count is reset before play(), so units reported during play() count for the new step.
    progress_.startStep(step_->singleTotalStep());
    step_->play(*main_);
    reel::Stage* stage = main_ ? main_->stage() : nullptr;
    if (stage == nullptr) {
        return;
    }
    // A step that no step before got ready (the first one, one jumped to) has its own frame
    // made ready first: what it shows after its first frames (a logo dropping in, pieces that
    // come later) is then made off the thread too.
    if (prepared_ != index + 1) {
        stage->prepare(main_, index + 1);
    }
    // While this step plays, a host that draws makes the next step's art.
    prepared_.reset();
    // Step 3 shows frame 4 and gets frame 5 ready; when step 4 follows, prepared_ matches and the
    // preparation above is not repeated. On the clip's last frame there is nothing to get ready.
    if (index + 2 <= main_->totalFrames()) {
        stage->prepare(main_, index + 2);
        prepared_ = index + 2;
    }
}

} // namespace framework
