#pragma once

namespace framework {

class AdService;
class PromotionService;
class TextService;

// What game code reaches through the root clip: the shared press counter of the skip and next
// buttons, the sound switch and the services the root owns. The root registers itself while it
// is on the stage; instance() is null otherwise (fixtures without a root), and callers then skip
// what needs the root with a log line.
class GameRoot {
public:
    static GameRoot* instance();

    virtual int& pressCount() = 0;
    virtual void activateSound(bool on) = 0;
    virtual AdService& ads() = 0;
    virtual PromotionService& promotion() = 0;
    virtual TextService& text() = 0;
    // True while an interstitial started by game code covers the game, so that the leave and
    // resume dialog stays away when the application loses focus meanwhile.
    virtual bool isPreloaderActive() const { return false; }
    virtual void setPreloaderActive(bool /*active*/) {}

protected:
    GameRoot() = default;
    virtual ~GameRoot() = default;
    static void registerInstance(GameRoot* root);
    static void unregisterInstance(GameRoot* root);
};

} // namespace framework
