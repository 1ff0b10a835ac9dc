#pragma once

#include "link/Component.h"
#include "link/ConfigNode.h"
#include "reel/Scheduler.h"
#include "steps/EventMap.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace links {

// The dress-up screen, laid out by one of the built-in configurations (`config` 2, 3 or 4; else
// 1): a menu of categories, pages of choices per category with previous and next page buttons,
// a preview that shows the current choices, and the host's (or an ancestor's) `btn_reset` and
// `btn_show`. Entering the screen resets every category to its initial choice; a tapped choice's
// number is stored under its category's key; the show button sends NEXT_GAME.
//
// What it asks of the player (its gesture, and where it puts the host's `handsIndex1`): an item
// of the current category (or, once per visit of the category, the next page) while that
// category has had no pick since the screen came up or was reset; then the button of a category
// still without one; the show button once every category has its pick.
class DressUpStepConfigMC : public Component {
public:
    static constexpr double kButtonLookupMs = 200;

    ~DressUpStepConfigMC() override;
    void dispose() override;
    std::optional<framework::Gesture> gesture() const override;

    int category() const { return category_; }
    int page() const { return page_; }
    bool decorated(int category) const;

protected:
    void placed() override;
    void left() override;

private:
    void setUp();
    void lookUpButtons();
    void refreshChoices();
    void refreshPreview();
    std::shared_ptr<reel::Clip> clipAt(const std::string& path) const;
    std::shared_ptr<reel::Clip> pageClip() const;
    std::string pathOf(std::string_view part) const;
    int frameFor(int category) const;
    void removeOwnButtons();
    void sound();
    std::vector<reel::Point> itemPoints() const;
    void pointHint();

    void onMenu(reel::Event& e);
    void onPrevious(reel::Event& e);
    void onNext(reel::Event& e);
    void onChoice(reel::Event& e);
    void onReset(reel::Event& e);
    void onShow(reel::Event& e);

    ConfigNode dressup_;
    std::string selected_;
    int category_ = 1;
    int page_ = 1;
    std::set<int> decorated_; // the categories picked in since entering or the last reset
    bool turned_ = false;     // a page was turned in this visit of the current category
    steps::EventMap choices_;
    steps::EventMap buttons_;
    reel::Scheduler::Handle lookup_ = 0;
    std::weak_ptr<reel::DisplayObject> stage_;
    std::weak_ptr<reel::DisplayObject> reset_;
    std::weak_ptr<reel::DisplayObject> show_;
};

} // namespace links
