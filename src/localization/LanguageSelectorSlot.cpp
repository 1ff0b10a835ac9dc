/*
 * On its first frame the clip stops and swaps its own children for the root text service's
 * language selector; without a Localization at the root the children stay.
 */
#include "localization/LanguageSelectorSlot.h"

#include "framework/GameRoot.h"
#include "localization/Localization.h"
#include "localization/McComboBox.h"
#include "platform/Log.h"

namespace localization {

void LanguageSelectorSlot::attached() {
    addFrameScript(0, [this] {
        stop();
        adopt();
    });
}

void LanguageSelectorSlot::adopt() {
    if (adopted_) {
        return;
    }
    auto* root = framework::GameRoot::instance();
    auto* loc = root != nullptr ? dynamic_cast<Localization*>(&root->text()) : nullptr;
    if (loc == nullptr) {
        platform::Log::line(
            "[Localization] no game text service: the language selector stays away");
        return;
    }
    removeChildren();
    if (auto combo = loc->mcComboBox()) {
        combo->setLibrary(library());
        addChild(combo);
        // Set only once a selector has arrived, so otherwise a later run of the frame script tries
        // again.
        adopted_ = true;
    }
}

} // namespace localization
