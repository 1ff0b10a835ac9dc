#pragma once

#include "privacy/elements/PubEf.h"

#include <string>

namespace reel {
class TextField;
}

namespace privacy::elements {

// The two-digit age keypad (prefix "agebtns9"), art McAge9 with the digit buttons b0..b9, the
// back button bb and the display txt_age. A valid age is 1 to 99; anything else shows red.
// PubAge20Btn shares the entry, the display and the properties.
class PubAge9Btn : public PubEf {
public:
    static constexpr std::uint32_t kShownColor = 0xCBCBCB;
    static constexpr std::uint32_t kWrongColor = 0xFF0000;

    PubAge9Btn();
    ~PubAge9Btn() override;
    void dispose() override;
    const privacy::PropertyTable& propertyTable() const override { return table(); }
    static const privacy::PropertyTable& table();

    int correctValue() const { return correct_; }
    int userAge() const { return age_; }
    void setAgeAdult(int age);
    const std::string& entry() const { return entry_; }
    // The display as shown, and its colour.
    std::string shown() const;
    std::uint32_t shownColor() const { return color_; }

    // What a press does (digit or back button), for the art's buttons and for tests.
    virtual void press(const std::string& label);
    virtual void back();

protected:
    virtual const char* artName() const { return "McAge9"; }
    // Labels the art's buttons and hooks them.
    virtual void setUpButtons();
    void refresh();
    void hook(const std::shared_ptr<reel::DisplayObject>& button);
    static std::string labelOf(reel::DisplayObject& button);
    static void setLabel(reel::DisplayObject& button, const std::string& label);

    std::shared_ptr<reel::Clip> art_;
    std::string entry_;
    // Shown after an entry (PubAge20Btn shows "+" after 18).
    std::string suffix_;

private:
    void onStage(reel::Event& e);
    void buttonDown(reel::Event& e);

    int correct_ = 0;
    int age_ = 0;
    int ageAdult_ = 18;
    std::uint32_t color_ = kShownColor;
};

} // namespace privacy::elements
