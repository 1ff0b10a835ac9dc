#pragma once

#include "privacy/elements/PubEf.h"
#include "reel/TextFormat.h"

#include <memory>
#include <optional>

namespace reel {
class TextField;
}

namespace privacy::elements {

class PubButton;

// A text (prefix "txt"): one field that cannot be selected and lets the pointer through, bold
// sans-serif by default. A text may hold one link, written
//   before <a color=0xRRGGBB underline=1 textSize=N onPress=[script]>link</a> after
// which shows "before link after" with the link styled, and lays an invisible press area over
// the link that runs the script. Format changes apply to the whole text; the link keeps what
// its tag sets (colour, underline, size) and otherwise follows the text, and its press area
// follows the link wherever the text is laid out. A text too big for its box is shrunk, down
// to half its size (not below 10), and then clipped with an ellipsis.
class PubText : public PubEf {
public:
    PubText();
    void dispose() override;
    const privacy::PropertyTable& propertyTable() const override { return table(); }
    static const privacy::PropertyTable& table();

    void setText(const std::string& text);
    void setTextSize(int size);
    void setFont(const std::string& font);
    void setAlign(const std::string& align);
    void setColor(std::uint32_t color);
    void setTextColor(std::uint32_t color);
    void setFieldWidth(double w);
    void setFieldHeight(double h);

    const std::shared_ptr<reel::TextField>& field() const { return field_; }
    // The text as shown (tags removed).
    const std::string& shownText() const { return shown_; }
    const reel::TextFormat& baseFormat() const { return base_; }
    // The link's characters in the shown text (byte offsets), when there is a link.
    std::optional<std::pair<std::size_t, std::size_t>> linkRange() const { return link_; }
    // The size the text is shown at, after fitting.
    double fittedSize() const { return fittedSize_; }
    const reel::TextFormat& linkFormat() const { return linkFormat_; }
    const std::shared_ptr<PubButton>& linkArea() const { return linkArea_; }

private:
    void applyFormat();
    void placeLinkArea();
    // The character index (as the field counts) of a byte offset of the shown text.
    int charIndex(std::size_t byteOffset) const;

    std::shared_ptr<reel::TextField> field_;
    reel::TextFormat base_;
    std::optional<std::uint32_t> textColor_;
    std::string given_;
    std::string shown_;
    std::optional<std::pair<std::size_t, std::size_t>> link_;
    reel::TextFormat linkFormat_;
    std::optional<std::uint32_t> linkColor_; // as the tag gives them
    std::optional<double> linkSize_;
    bool linkUnderline_ = false;
    std::pair<std::size_t, std::size_t> shownLink_{0, 0}; // the link's part of the fitted text
    double fittedSize_ = 0;
    bool heightGiven_ = false;
    std::string linkScript_;
    std::shared_ptr<PubButton> linkArea_;
};

} // namespace privacy::elements
