/*
 * Turns progress messages into the width of a bar. startStep() sets the total and clears the
 * count, each message adds one through onProgress(), and both end in show(), which looks the bar
 * up afresh on the main clip. The clip is held weakly, so counting goes on without it.
 */
#include "framework/ProgressDisplay.h"

#include "framework/MessageBus.h"
#include "reel/Clip.h"

#include <algorithm>

namespace framework {

ProgressDisplay::~ProgressDisplay() {
    detach();
}

void ProgressDisplay::attach(std::shared_ptr<reel::Clip> main) {
    main_ = main;
    // A second attach changes the clip but does not subscribe again, which could count each
    // message twice.
    if (!listening_) {
        MessageBus::instance().subscribe(Message::PROGRESS_STEP,
                                         reel::Listener::of(this, &ProgressDisplay::onProgress));
        listening_ = true;
    }
}

void ProgressDisplay::detach() {
    if (listening_) {
        MessageBus::instance().unsubscribe(Message::PROGRESS_STEP,
                                           reel::Listener::of(this, &ProgressDisplay::onProgress));
        listening_ = false;
    }
}

void ProgressDisplay::startStep(int totalUnits) {
    total_ = std::max(0, totalUnits);
    done_ = 0;
    show();
}

double ProgressDisplay::fraction() const {
    // Zero total gives 0 instead of a division by zero; 3 of 9 units give about 0.33.
    return total_ > 0 ? std::min(1.0, double(done_) / total_) : 0;
}

void ProgressDisplay::onProgress(reel::Event&) {
    // Extra messages after the last unit are dropped, so done_ never passes total_.
    if (done_ < total_) {
        ++done_;
    }
    show();
}

void ProgressDisplay::show() {
    auto main = main_.lock();
    if (!main) {
        return;
    }
    auto bar = main->childAs<reel::Container>("progressBar");
    if (!bar) {
        return;
    }
    // A step without units hides the bar altogether.
    bar->setVisible(total_ > 0);
    if (auto fill = bar->childByName("bar")) {
        fill->setScaleX(fraction());
    }
}

} // namespace framework
