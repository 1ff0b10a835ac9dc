#include "shell/PlaceholderScene.h"

#include "framework/MessageBus.h"
#include "platform/Log.h"
#include "reel/PointerEvent.h"
#include "reel/TextField.h"
#include "shell/GameMain.h"

namespace shell {

void PlaceholderScene::attached() {
    addEventListener(reel::PointerEvent::CLICK,
                     reel::Listener::of(this, &PlaceholderScene::onClick));
    addEventListener(reel::Event::ADDED_TO_STAGE, reel::Listener([this](reel::Event& e) {
                         if (e.target() == this) {
                             label();
                         }
                     }));
}

void PlaceholderScene::label() {
    auto* main = dynamic_cast<reel::Clip*>(parent());
    GameMain* root = GameMain::instance();
    auto text = childAs<reel::TextField>("title");
    if (main == nullptr || text == nullptr) {
        return;
    }
    // Steps count from 0 and frames from 1, so frame 5 of the parent is step 4.
    int step = main->currentFrame() - 1;
    std::string cls = root != nullptr ? root->stepClassName(step) : std::string();
    text->setText(std::to_string(step) + "  " + cls);
    platform::Log::line("[scene] step ", step, " (", cls,
                        ") has no scene symbol yet; a placeholder scene stands in");
}

std::optional<framework::Gesture> PlaceholderScene::gesture() const {
    if (passed_ || !onStage()) {
        return std::nullopt;
    }
    reel::Rect r = bounds(nullptr);
    return framework::Gesture::tap({r.x + r.width / 2, r.y + r.height / 2});
}

void PlaceholderScene::onClick(reel::Event&) {
    // Set before the message goes out, so a handler that asks for the gesture already gets none.
    passed_ = true;
    framework::MessageBus::instance().send(framework::Message::MENU_CHANGE);
}

} // namespace shell
