#pragma once

#include "link/Component.h"
#include "link/Params.h"
#include "steps/EventMap.h"

#include <memory>

namespace links {

// Pages of choices: the component's frames are the pages (turned with `btn_left` and
// `btn_right`, round at either end), its children `mc_1` … `mc_8` the choices on them. The player
// carries a choice onto the host's drop target (`tar`, default "tar", else the first target
// area); its number is stored under `par`. With `play` the host plays on afterwards.
class MulFrameSelectPar : public Component {
public:
    ~MulFrameSelectPar() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

protected:
    void attached() override;
    void placed() override;
    void left() override { dispose(); }

private:
    void setUp();
    void unlisten();
    void refresh();
    void onLeft(reel::Event& e);
    void onRight(reel::Event& e);
    void onPress(reel::Event& e);
    void onRelease(reel::Event& e);
    void choose(const std::string& carried);
    std::shared_ptr<reel::DisplayObject> target();

    Params params_;
    steps::EventMap choices_;
    std::weak_ptr<reel::DisplayObject> target_;
    std::weak_ptr<reel::DisplayObject> carried_;
    std::weak_ptr<reel::DisplayObject> stage_;
    bool active_ = false;
};

} // namespace links
