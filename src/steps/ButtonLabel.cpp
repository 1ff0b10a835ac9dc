#include "steps/ButtonLabel.h"

#include "framework/GameRoot.h"
#include "framework/TextService.h"
#include "platform/Log.h"
#include "reel/Container.h"
#include "reel/TextField.h"

namespace steps {

namespace {
// The text service's upper-case mode.
constexpr int kCaseUp = 1;
} // namespace

void ButtonLabel::write(reel::Container& button, const std::string& key) {
    auto field = button.childAs<reel::TextField>("txt");
    if (!field) {
        platform::Log::line("the button has no txt: ", button.name(), " ", key);
        return;
    }
    auto* root = framework::GameRoot::instance();
    if (root == nullptr) {
        platform::Log::line("no root for the label ", key);
        return;
    }
    root->text().write(*field, key, kCaseUp);
}

} // namespace steps
