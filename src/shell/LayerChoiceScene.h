#pragma once

#include "reel/Clip.h"
#include "reel/Event.h"

#include <memory>
#include <string>

namespace shell {

// The layer scene: three times the player picks which of three earlier ingredients makes the
// next layer ("par5", "par6", "par7"). At each choice frame the scene stops and the layer clip
// whose name holds "mc_mc_" and the chosen value is shown (frame 2, the others frame 1); the
// choice becomes the ingredient's own variant (11: "par4", 12: "par2", 13: "par3"), and when the
// layer's animation has played to its end the scene moves one frame on and stops there.
class LayerChoiceScene : public reel::Clip {
public:
    ~LayerChoiceScene() override;
    // Chooses the layer for key k at once (the frame scripts call it); false when no layer clip
    // matches (logged; the scene stays stopped).
    bool chooseLayer(const std::string& key);

protected:
    void attached() override;

private:
    void watch(reel::Event& e);
    void showPointer();

    std::weak_ptr<reel::Clip> animation_;
    bool watching_ = false;
};

} // namespace shell
