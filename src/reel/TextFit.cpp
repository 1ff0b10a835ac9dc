/*
 * Looks for a font size at which a text fits a box, going down from the start size by 1. For each
 * size a Fitter lays the text out unwrapped, then wrapped if that is too wide, and tests lines,
 * height and width; the first size that passes wins. When none does, the text is cut with an
 * ellipsis at the last size tried, or handed back as it was. fit() only measures, while apply()
 * also writes the result into the field.
 */
#include "reel/TextFit.h"

#include "reel/DisplayObject.h"
#include "reel/TextField.h"
#include "reel/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace reel {

namespace {

constexpr double kEpsilon = 0.01;
constexpr double kUnbounded = 1e6;

// What to lay out: the text at one size, wrapped at `wrapWidth` when it is positive.
TextLayout::Input layoutInput(std::string_view text, const TextFormat& format, double size,
                              double wrapWidth, bool breakWords) {
    TextLayout::Input in;
    in.text = std::string(text);
    in.base = format;
    in.base.size = size;
    in.multiline = true;
    in.wordWrap = wrapWidth > 0;
    in.breakWords = breakWords;
    // The gutters are added back so that the room between them is `wrapWidth`.
    in.box =
        Rect{0, 0, wrapWidth > 0 ? wrapWidth + 2 * TextLayout::kGutter : kUnbounded, kUnbounded};
    return in;
}

// Writes the layout's wraps into the text as line breaks: a blank the line was broken at
// becomes the break, elsewhere (between CJK characters) a break is put in. Counts the wraps.
std::string writeBreaks(std::string_view text, const std::vector<TextLayout::Line>& lines,
                        std::size_t upTo, int& wraps) {
    std::string out;
    std::size_t from = 0;
    wraps = 0;
    // The first line has no break before it and is skipped. With "one two three" and lines
    // beginning at 0, 4 and 8, both blanks turn into breaks and `wraps` is 2.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::size_t at = lines[i].begin;
        if (at >= upTo || at == 0) {
            break;
        }
        // A break the text already has is no wrap. `from` stays put, so the break is copied with
        // the next piece.
        if (text[at - 1] == '\n') {
            continue;
        }
        ++wraps;
        if (text[at - 1] == ' ') {
            out.append(text.substr(from, at - 1 - from));
        } else {
            out.append(text.substr(from, at - from));
        }
        out.push_back('\n');
        from = at;
    }
    out.append(text.substr(from, upTo - from));
    return out;
}

std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

struct Attempt {
    std::string text;
    int lines = 1;
    double width = 0, height = 0;
    int missing = 0;
    bool fits = false;
};

class Fitter {
public:
    Fitter(std::string_view text, const TextFormat& format, double boxW, double boxH,
           const TextFit::Options& o)
        : text_(text), format_(format), boxW_(boxW), boxH_(boxH), o_(o) {
        factor_ = o.widthFactor > 0 ? o.widthFactor : 1;
        // Lines are broken where the box's room runs out; a field that wraps by itself
        // breaks at its own width.
        wrapWidth_ = o.breakLines ? std::max(1.0, (boxW - o.margin) / factor_)
                                  : std::max(1.0, boxW - 2 * TextLayout::kGutter);
    }

    // The one layout every attempt reuses (its fonts stay loaded), laid out anew: what it
    // returns is valid until the next call.
    const TextLayout* layOut(std::string_view text, const TextFormat& format, double size,
                             double wrapWidth, bool breakWords) const {
        auto in = layoutInput(text, format, size, wrapWidth, breakWords);
        if (layout_) {
            layout_->set(in);
        } else {
            layout_ = std::make_unique<TextLayout>(in);
        }
        return layout_.get();
    }

    bool widthFits(double w) const { return w * factor_ + o_.margin <= boxW_ + kEpsilon; }
    bool heightFits(double h) const { return h + o_.margin <= boxH_ + kEpsilon; }

    Attempt at(double size) const {
        Attempt a;
        auto plain = layOut(text_, format_, size, 0, true);
        a.text = std::string(text_);
        a.width = plain->textWidth();
        a.height = plain->textHeight();
        a.missing = plain->unknownGlyphs();
        // With breakLines only the wraps put in here count against maxLines; line breaks the text
        // came with do not.
        a.lines = o_.breakLines ? 1 : plain->lineCount();
        if (!widthFits(a.width)) {
            // Words are not split here, so a word too wide for the box shows up as an overlong
            // line.
            auto wrapped = layOut(text_, format_, size, wrapWidth_, false);
            auto lines = wrapped->lines();
            bool overlong = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
                return l.width > wrapWidth_ + kEpsilon;
            });
            if (o_.breakLines) {
                int wraps = 0;
                a.text = writeBreaks(text_, lines, text_.size(), wraps);
                a.lines = 1 + wraps;
                auto broken = layOut(a.text, format_, size, 0, true);
                a.width = broken->textWidth();
                a.height = broken->textHeight();
                a.missing = broken->unknownGlyphs();
            } else {
                a.lines = wrapped->lineCount();
                a.width = wrapped->textWidth();
                a.height = wrapped->textHeight();
            }
            if (overlong) {
                // Pushes the count past the limit: with one wrap and a maxLines of 3, 1002 fails
                // the test below.
                a.lines += 1000; // a word wider than the box: this size cannot hold it
            }
        }
        a.fits = a.lines <= o_.maxLines && heightFits(a.height) && widthFits(a.width);
        return a;
    }

    // The text cut after the last line that fits, its end replaced by the ellipsis.
    Attempt clipped(double size) const {
        // Words may be split now, since no smaller size is left to try.
        auto wrapped = layOut(text_, format_, size, wrapWidth_, true);
        auto lines = wrapped->lines();
        // Lines that fit: as many as the line limit and the height allow, at least one.
        std::size_t keep = 1;
        int limit = o_.breakLines ? o_.maxLines : 1 << 20;
        // Each longer prefix is laid out anew for its height; the first that is too high or has
        // too many lines ends the search. In a field that wraps by itself only the height counts
        // here.
        for (std::size_t k = 2; k <= lines.size(); ++k) {
            std::size_t end = lines[k - 1].begin + lines[k - 1].length;
            int wraps = 0;
            std::string prefix = o_.breakLines ? writeBreaks(text_, lines, end, wraps)
                                               : std::string(text_.substr(0, end));
            auto l = layOut(prefix, format_, size, o_.breakLines ? 0 : wrapWidth_, true);
            if ((o_.breakLines && 1 + wraps > limit) || !heightFits(l->textHeight())) {
                break;
            }
            keep = k;
        }
        const auto& last = lines[keep - 1];
        int wraps = 0;
        std::string head = o_.breakLines ? writeBreaks(text_, lines, last.begin, wraps)
                                         : std::string(text_.substr(0, last.begin));
        // writeBreaks() stops short of a wrap that falls on its end, so that one is added here.
        // Keeping two lines of "one two three", the head is "one "; its blank gives way to a break
        // and `wraps` goes from 0 to 1.
        if (o_.breakLines && last.begin > 0 && text_[last.begin - 1] != '\n') {
            // The wrap before the last line kept.
            if (!head.empty() && head.back() == ' ') {
                head.pop_back();
            }
            head.push_back('\n');
            ++wraps;
        }
        std::string_view line = text_.substr(last.begin, last.length);
        auto stops = layOut(line, format_, size, 0, true)->clusterStops();
        // The longest start of the last line that still fits with the ellipsis after it.
        auto withEllipsis = [&](std::size_t cut) {
            return std::string(trimEnd(line.substr(0, cut))) + TextFit::kEllipsis;
        };
        std::size_t lo = 0, hi = stops.size(); // stops[lo - 1] fits; stops[hi] does not
        // A binary search, which relies on the width growing with the cut. With three stops of
        // which two fit, `mid` is 1, then 2, and `lo` ends at 2, so stops[1] is the cut.
        while (lo < hi) {
            std::size_t mid = (lo + hi) / 2;
            auto l = layOut(withEllipsis(stops[mid]), format_, size, 0, true);
            if (widthFits(l->textWidth())) {
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        Attempt a;
        // When not even the first stop fits, the ellipsis stands alone on the line.
        a.text = head + withEllipsis(lo == 0 ? 0 : stops[lo - 1]);
        auto shown = layOut(a.text, format_, size, o_.breakLines ? 0 : wrapWidth_, true);
        a.lines = o_.breakLines ? 1 + wraps : shown->lineCount();
        a.width = shown->textWidth();
        a.height = shown->textHeight();
        a.missing = shown->unknownGlyphs();
        a.fits = false;
        return a;
    }

private:
    std::string_view text_;
    TextFormat format_;
    double boxW_, boxH_;
    TextFit::Options o_;
    double factor_ = 1;
    double wrapWidth_ = 1;
    mutable std::unique_ptr<TextLayout> layout_;
};

} // namespace

TextFit::Result TextFit::fit(std::string_view text, const TextFormat& format, double boxWidth,
                             double boxHeight, const Options& options) {
    Fitter fitter(text, format, boxWidth, boxHeight, options);
    Result r;
    double floor = std::max(1.0, options.floorSize);
    double size = options.startSize;
    if (!std::isfinite(size) || size < floor) {
        size = floor;
    }
    double last = size;
    int steps = std::max(1, options.maxSteps);
    // From 20 with a floor of 17.5 and steps to spare this tries 20, 19 and 18; 17 is below the
    // floor, and `last` stays 18. At least one size is tried, since `size` starts at the floor or
    // above and `steps` is 1 or more.
    for (int i = 0; i < steps && size >= floor - kEpsilon; ++i, size -= 1) {
        last = size;
        ++r.steps;
        Attempt a = fitter.at(size);
        if (a.fits) {
            r.text = std::move(a.text);
            r.size = size;
            r.lines = a.lines;
            r.width = a.width;
            r.height = a.height;
            r.fits = true;
            r.missingGlyphs = a.missing;
            return r;
        }
    }
    r.size = last;
    Attempt a;
    if (options.ellipsis) {
        a = fitter.clipped(last);
        r.clipped = true;
    } else {
        // Left as given: unbroken, at the last size tried.
        auto l = fitter.layOut(text, format, last, options.breakLines ? 0 : boxWidth - 4, true);
        a.text = std::string(text);
        a.width = l->textWidth();
        a.height = l->textHeight();
        a.lines = l->lineCount();
        a.missing = l->unknownGlyphs();
    }
    r.text = std::move(a.text);
    r.lines = a.lines;
    r.width = a.width;
    r.height = a.height;
    r.missingGlyphs = a.missing;
    return r;
}

TextFit::Result TextFit::apply(TextField& field, std::string_view text, const Options& options) {
    Result r = fit(text, field.defaultFormat(), field.box().width, field.box().height, options);
    TextFormat f = field.defaultFormat();
    f.size = r.size;
    field.setDefaultFormat(f);
    // Breaks written by the fit need a multiline field; one that is multiline already stays so
    // even for a single line.
    if (r.text.find('\n') != std::string::npos && !field.multiline()) {
        field.setMultiline(true);
    }
    // setText() drops character ranges and HTML, so the field ends up as plain text in the new
    // default format.
    field.setText(r.text);
    return r;
}

bool TextFit::overflows(const TextField& field, double margin) {
    const Rect& box = field.box();
    return field.textWidth() + margin > box.width + kEpsilon ||
           field.textHeight() + margin > box.height + kEpsilon;
}

int TextFit::missingGlyphs(const TextField& field) {
    return field.layout().unknownGlyphs();
}

double TextFit::ratio(const DisplayObject& object) {
    Matrix m = object.globalMatrix();
    // A `d` of zero or a quotient that is not finite counts as 1, the ratio of an undistorted
    // object.
    if (m.d == 0 || !std::isfinite(m.a / m.d)) {
        return 1;
    }
    return m.a / m.d;
}

double TextFit::widthFactor(const DisplayObject& object) {
    // Rounded to hundredths so that small errors in the matrix do not matter: 0.7512 counts as 75
    // and gives 1.1, while 0.76 gives 1.
    long hundredths = std::lround(ratio(object) * 100);
    return hundredths == 75 || hundredths == 80 ? 1.1 : 1;
}

} // namespace reel
