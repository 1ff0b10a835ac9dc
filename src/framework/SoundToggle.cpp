#include "framework/SoundToggle.h"

#include "framework/SoundPort.h"
#include "reel/PointerEvent.h"

namespace framework {

void SoundToggle::attached() {
    stop();
    setButtonMode(true);
    setMouseChildren(false);
    if (SoundPort* port = SoundPort::installed(); port != nullptr && !port->soundOn()) {
        gotoAndStop(2);
    }
    // When the switch first shows, the game's sound follows it: that starts the music.
    addEventListener(reel::Event::ADDED_TO_STAGE, reel::Listener([this](reel::Event& e) {
                         SoundPort* port = SoundPort::installed();
                         if (e.target() == this && port != nullptr && !shown_) {
                             shown_ = true;
                             port->setSoundOn(currentFrame() == 1);
                         }
                     }));
    addEventListener(reel::PointerEvent::CLICK, reel::Listener::of(this, &SoundToggle::onClick));
}

void SoundToggle::onClick(reel::Event& e) {
    e.stopPropagation(); // a tap on the switch is not a tap on the scene
    bool on = currentFrame() != 1;
    gotoAndStop(on ? 1 : 2);
    if (SoundPort* port = SoundPort::installed()) {
        port->setSoundOn(on);
    }
}

} // namespace framework
