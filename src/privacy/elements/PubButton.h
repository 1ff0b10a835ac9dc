#pragma once

#include "privacy/elements/PubPicture.h"
#include "privacy/elements/PubText.h"

namespace privacy::elements {

// A button (prefix "btn"): the background `bg` (a picture, "BmpBtnHoney") with the label
// `txt` centred on it. Pressing it only runs its `onPress` script.
class PubButton : public PubEf {
public:
    static constexpr int DFL_SIZE = 36;
    static constexpr int adt = 10;

    PubButton();
    void dispose() override;
    const privacy::PropertyTable& propertyTable() const override { return table(); }
    static const privacy::PropertyTable& table();

    void setText(const std::string& text);
    void setTextSize(int size);
    const std::shared_ptr<PubPicture>& background() const { return bg_; }
    const std::shared_ptr<PubText>& label() const { return txt_; }

private:
    std::shared_ptr<PubPicture> bg_;
    std::shared_ptr<PubText> txt_;
};

} // namespace privacy::elements
