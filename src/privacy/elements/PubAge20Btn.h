#pragma once

#include "privacy/elements/PubAge9Btn.h"

namespace privacy::elements {

// One button per age (prefix "agebtns20"), art McAge20 with the buttons b0..b19 and bb: the
// button bN shows 19 − N, and 18 shows "18+". A press sets the whole entry; back clears it.
class PubAge20Btn : public PubAge9Btn {
public:
    void press(const std::string& label) override;
    void back() override;

protected:
    const char* artName() const override { return "McAge20"; }
    void setUpButtons() override;
};

} // namespace privacy::elements
