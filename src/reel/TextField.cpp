/*
 * Holds a text with its formats and lays it out only when a result is asked for. The setters here
 * store their value and call changed(), which throws the layout away; layout() builds it again and
 * fills the shown text and the link list along with it, so those two are good only after it has
 * run. Callers count in characters while the layout works in UTF-8 bytes, and the methods convert
 * between the two. Clicks find their link through the same layout.
 */
#include "reel/TextField.h"

#include "reel/HtmlText.h"
#include "reel/PointerEvent.h"
#include "reel/TextEvent.h"
#include "reel/TextLayout.h"

namespace reel {

namespace {

// UTF-8 bytes after a character's first have the form 10xxxxxx, so counting the others counts
// characters. Of the two bytes of é, C3 and A9, only A9 passes.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

TextField::TextField(const TextSpec& spec)
    : box_(spec.box), format_(spec.format), multiline_(spec.multiline), wordWrap_(spec.wordWrap) {
    if (spec.html) {
        setHtmlText(spec.text);
    } else {
        setText(spec.text);
    }
}

TextField::TextField() = default;
TextField::~TextField() = default;

void TextField::changed() {
    layout_.reset();
    shownValid_ = false;
    touchContent();
}

const std::string& TextField::text() const {
    if (!isHtml_) {
        return text_;
    }
    // Called for its side effect: it fills shown_ when a change has dropped the layout.
    layout();
    return shown_;
}

void TextField::setText(std::string t) {
    text_ = std::move(t);
    html_.clear();
    isHtml_ = false;
    ranges_.clear();
    changed();
}

void TextField::setHtmlText(std::string h) {
    html_ = std::move(h);
    isHtml_ = true;
    ranges_.clear();
    // One listener serves for the field's whole life: listening_ stays set even when plain text
    // follows.
    if (!listening_ && html_.find("event:") != std::string::npos) {
        addEventListener("click", Listener::of(this, &TextField::onClick));
        listening_ = true;
    }
    changed();
}

void TextField::setDefaultFormat(const TextFormat& f) {
    format_ = f;
    changed();
}

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
    if (begin < 0) {
        ranges_.clear();
        // Over the whole text the format joins the default.
        TextFormat merged = format_;
        auto over = [](auto& dst, const auto& src) {
            if (src) {
                dst = src;
            }
        };
        over(merged.font, f.font);
        over(merged.size, f.size);
        over(merged.bold, f.bold);
        over(merged.italic, f.italic);
        over(merged.underline, f.underline);
        over(merged.color, f.color);
        over(merged.align, f.align);
        over(merged.url, f.url);
        format_ = merged;
    } else if (end > begin) {
        ranges_.push_back({begin, end, f});
    }
    changed();
}

void TextField::setLinkStyle(const TextFormat& f) {
    linkStyle_ = f;
    changed();
}

void TextField::setMultiline(bool v) {
    multiline_ = v;
    changed();
}

void TextField::setWordWrap(bool v) {
    wordWrap_ = v;
    changed();
}

void TextField::setBox(const Rect& r) {
    box_ = r;
    changed();
}

std::size_t TextField::byteOf(int index) const {
    const std::string& s = text();
    std::size_t b = 0;
    // An index past the end gives the text's size. In "aéb" index 2 steps over one byte, then two,
    // and gives byte 3.
    for (int i = 0; i < index && b < s.size(); ++i) {
        ++b;
        while (b < s.size() && isContinuation(s[b])) {
            ++b;
        }
    }
    return b;
}

const TextLayout& TextField::layout() const {
    if (layout_) {
        return *layout_;
    }
    TextLayout::Input in;
    in.base = format_;
    in.box = box_;
    in.multiline = multiline_;
    in.wordWrap = wordWrap_;
    links_.clear();
    if (isHtml_) {
        auto parsed = HtmlText::parse(html_);
        shown_ = parsed.text;
        for (const auto& run : parsed.runs) {
            in.spans.push_back({run.begin, run.end, run.format});
            if (run.link) {
                in.spans.push_back({run.begin, run.end, linkStyle_});
                if (run.format.url) {
                    links_.push_back({run.begin, run.end, *run.format.url});
                }
            }
        }
        in.text = shown_;
    } else {
        in.text = text_;
        shown_ = text_;
    }
    shownValid_ = true;
    // Has to be stored before byteOf() runs: byteOf() calls text(), which for HTML calls layout()
    // again, and only a set layout_ makes that inner call return instead of recursing without end.
    // When there are ranges, this first layout is replaced below.
    layout_ = std::make_unique<TextLayout>(in);
    // Ranges are in characters: convert now that the shown text is known.
    for (const auto& r : ranges_) {
        in.spans.push_back({byteOf(r.begin), byteOf(r.end), r.format});
    }
    if (!ranges_.empty()) {
        layout_ = std::make_unique<TextLayout>(in);
    }
    return *layout_;
}

double TextField::textWidth() const {
    return layout().textWidth();
}
double TextField::textHeight() const {
    return layout().textHeight();
}
int TextField::numLines() const {
    return layout().lineCount();
}

int TextField::length() const {
    const std::string& s = text();
    int n = 0;
    for (char c : s) {
        n += isContinuation(c) ? 0 : 1;
    }
    return n;
}

std::optional<Rect> TextField::charBoundaries(int index) const {
    if (index < 0 || index >= length()) {
        return std::nullopt;
    }
    return layout().charBox(byteOf(index));
}

int TextField::charIndexAtPoint(Point local) const {
    auto byte = layout().indexAt(local.x, local.y);
    if (!byte) {
        return -1;
    }
    const std::string& s = text();
    int n = 0;
    // The reverse of byteOf(): first bytes before the hit are counted, so byte 3 of "aéb" is index
    // 2.
    for (std::size_t b = 0; b < *byte && b < s.size(); ++b) {
        n += isContinuation(s[b]) ? 0 : 1;
    }
    return n;
}

std::string TextField::linkAt(Point local) const {
    const TextLayout& l = layout();
    auto byte = l.indexAt(local.x, local.y);
    if (!byte) {
        return {};
    }
    auto r = l.charBox(*byte);
    // The index alone is not enough: the point must also lie inside that character's box, so a
    // click beside the text does not count as one on a link.
    if (!r || !r->contains(local)) {
        return {};
    }
    for (const auto& link : links_) {
        if (*byte >= link.begin && *byte < link.end) {
            return link.url;
        }
    }
    return {};
}

void TextField::onClick(PointerEvent& e) {
    if (e.target() != this) {
        return;
    }
    // A copy, so a listener may replace the text, and the link list with it, while the event goes
    // out.
    std::string url = linkAt(globalToLocal(e.stagePoint()));
    constexpr std::string_view prefix = "event:";
    // The address "event:score" sends "score"; one without the prefix sends nothing from here.
    if (url.starts_with(prefix)) {
        TextEvent link(TextEvent::LINK, url.substr(prefix.size()));
        dispatchEvent(link);
    }
}

} // namespace reel
