/*
 * Writes the panel's text when frame 1 runs rather than on attachment. The text child and the game
 * root are both looked up at that moment; if either is missing, the panel stays stopped and only a
 * log line tells of it.
 */
#include "shell/TextPanel.h"

#include "framework/GameRoot.h"
#include "framework/TextService.h"
#include "platform/Log.h"
#include "reel/TextField.h"

namespace shell {

void TextPanel::attached() {
    addFrameScript(0, [this] {
        stop();
        write();
    });
}

void TextPanel::write() {
    auto field = childAs<reel::TextField>(child_);
    if (!field) {
        platform::Log::line("[text] ", name(), " has no text field ", child_, " for ", key_);
        return;
    }
    auto* root = framework::GameRoot::instance();
    if (root == nullptr) {
        platform::Log::line("[text] no root for ", key_);
        return;
    }
    root->text().locText(*field, key_, lineLimit_, true, caseMode_);
}

} // namespace shell
