#pragma once

#include "privacy/elements/PubEf.h"

namespace reel {
class Stage;
class TextField;
} // namespace reel

namespace privacy::elements {

// The year-of-birth wheel (prefix "scroll"), art McScroll with the three-line text `txt` and
// the buttons `btnUp` and `btnDown`. Holding a button steps at once and then every eight
// ticks; dragging steps faster the farther the pointer moves; dragging up goes to earlier
// years. The year never passes the current one. Until the first move the middle line shows
// "---", so nothing is chosen yet.
class PubScroll : public PubEf {
public:
    PubScroll();
    ~PubScroll() override;
    void dispose() override;
    const privacy::PropertyTable& propertyTable() const override { return table(); }
    static const privacy::PropertyTable& table();

    int yearUser() const { return year_; }
    bool yearMoved() const { return moved_; }
    int userAge() const { return lastYear_ - year_; }
    void setAgeAdult(int age);
    // Moves the shown year by a shift, as a press or a drag does.
    void moveBy(int shift);
    // The three lines as shown.
    std::string lines() const;

    static int currentYear();

private:
    enum class Mode { Released, Dragging, HoldingUp, HoldingDown };
    void onStage(reel::Event& e);
    void offStage(reel::Event& e);
    void tick(reel::Event& e);
    void down(reel::Event& e);
    void up(reel::Event& e);
    void upPressed(reel::Event& e);
    void downPressed(reel::Event& e);
    void draw();
    void unhook();

    std::shared_ptr<reel::Clip> art_;
    std::shared_ptr<reel::TextField> txt_;
    reel::Stage* stage_ = nullptr;
    Mode mode_ = Mode::Released;
    double acc_ = 0;
    double refY_ = 0;
    int lastYear_ = 0;
    int year_ = 0;
    bool moved_ = false;
    bool first_ = true;
};

} // namespace privacy::elements
