#pragma once

#include "link/Component.h"
#include "link/IStop.h"
#include "link/Params.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace links {

// Tap one of several buttons: the host's clips named "sourceMC_<n>", "btn_<n>" or "mc_<n>". The
// number n of the tapped one is stored under the key `choose` (the name must begin "choose_").
// Then, by the first key present: `menuChange`/`menu` sends MENU_CHANGE, `nextGame`/`next` sends
// NEXT_GAME, `play` plays the host on, `stepStop` moves it one frame on; else the host stays.
// `sound` is played once on the choice. Only one choice is taken.
class ChooseParMC : public Component, public IStop {
public:
    ~ChooseParMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

protected:
    void placed() override;
    void left() override { dispose(); }

private:
    void onTap(reel::Event& e);

    Params params_;
    std::string key_;
    std::vector<std::weak_ptr<reel::DisplayObject>> sources_;
    std::map<std::string, int> counts_;
};

} // namespace links
