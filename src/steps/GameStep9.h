#pragma once

#include "reel/Event.h"
#include "steps/EventMap.h"
#include "steps/SceneStep.h"

#include <array>

namespace reel {
class Clip;
}

namespace steps {

// Decorating the cake. The scene's leftMC is the chooser: one frame per category, the category
// buttons btn1 … btn4, the page buttons btnLeft and btnRight, and per category a source
// sourceMC_n with one frame per page of items mc_1 … mc_9. Its rightMC shows the selections on
// tar_mc_1 … tar_mc_4 (tar_mc_3 through its inner "mc"). The main scene clip's btn_reset puts
// the selections back to 1, 1, 7, 1 and btn_show goes on to the final picture.
class GameStep9 : public SceneStep {
public:
    static constexpr int kCategories = 4;
    static constexpr std::array<int, kCategories> kReset = {1, 1, 7, 1};

    GameStep9() : SceneStep("GameStep9") {}
    ~GameStep9() override;
    void play(reel::Clip& main) override;
    void dispose() override;

    int category() const { return category_; }
    // The preview target of category n (the inner "mc" for 3), or null.
    static std::shared_ptr<reel::Clip> preview(reel::Clip& scene, int n);
    static std::string indexKey(int n) { return "index" + std::to_string(n); }

protected:
    std::optional<framework::Gesture> ownGesture() const override;

private:
    void onCategory(reel::Event& e);
    void onLeft(reel::Event& e);
    void onRight(reel::Event& e);
    void onItem(reel::Event& e);
    void onReset(reel::Event& e);
    void onShow(reel::Event& e);
    void turn(int by);
    void refreshTarget(int n);
    void refreshItems();
    std::shared_ptr<reel::Clip> leftMC() const;
    std::shared_ptr<reel::Clip> source(int n) const;
    void listen(const std::shared_ptr<reel::DisplayObject>& button,
                void (GameStep9::*fn)(reel::Event&));

    EventMap controls_;
    EventMap items_;
    int category_ = 1;
    bool shown_ = false;
    // What the player has done per category (the robot plays each once): paged, picked an
    // item, been there.
    std::array<bool, kCategories + 1> paged_{};
    std::array<bool, kCategories + 1> picked_{};
    std::array<bool, kCategories + 1> visited_{};
};

} // namespace steps
