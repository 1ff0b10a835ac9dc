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
    // Truthy while the preloader runs or an interstitial started by the game is on screen: a
    // deactivation then opens no resume panel. Buttons that show an interstitial set it.
    virtual bool isPreloaderActive() const { return false; }
    virtual void setPreloaderActive(bool /*active*/) {}

protected:
    GameRoot() = default;
    virtual ~GameRoot() = default;
    static void registerInstance(GameRoot* root);
    static void unregisterInstance(GameRoot* root);
};

} // namespace framework
