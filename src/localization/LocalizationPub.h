#pragma once

#include "localization/Localization.h"

namespace localization {

// The promotion client's text service: the game's service without a language selector. It keeps
// its choice in the same stored record as the game's, so re-reading the record
// (loadCookiesOrUseOSlangOrSetDefault) follows the player's choice in the game.
class LocalizationPub : public Localization {
public:
    // The selector arguments are taken and not used: this service has no selector.
    explicit LocalizationPub(int flagColumnNum = 3,
                             const std::string& alignment = MENU_ALIGNMENT_CENTER,
                             Platform platform = Platform::fromServices());

    // Always nothing, and nothing is redrawn.
    std::shared_ptr<McComboBox> mcComboBox() override { return nullptr; }
    // Takes a field out of the area list (its fitting is not undone); an unknown field is
    // ignored.
    void removeTextFieldFromRedrawList(const reel::TextField& tf) { removeAreaField(tf); }
};

} // namespace localization
