/*
 * Looks up the field first and the root second, then passes the fixed label style to the text
 * service. Either lookup may fail without harm to the caller, which gets no result back.
 */
#include "steps/ButtonLabel.h"

#include "framework/GameRoot.h"
#include "framework/TextService.h"
#include "platform/Log.h"
#include "reel/Container.h"
#include "reel/TextField.h"

namespace steps {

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
    root->text().locText(*field, key, 3, true, "caseUp");
}

} // namespace steps
