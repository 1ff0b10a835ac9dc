/*
 * Turns one text input into a Pango layout and answers measuring, hit and drawing calls from it.
 * set() does the building: it trims the text to valid UTF-8, applies the base format and the
 * spans, chooses wrapping and alignment, then keeps the resulting extents and a horizontal offset.
 * The const methods read the layout and those kept values. Byte offsets refer to text_, which can
 * be shorter than the input's text, and positions pass between field and layout space by the box
 * origin, the gutter and offsetX_.
 */
#include "reel/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, the GLib type system, D-Bus and the OpenGL driver keep their caches until the
// process ends; they are not leaks of ours.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0"; // no list of them after every run
}
extern "C" const char* __lsan_default_suppressions();
// Matching looks at the frames of an allocation's stack, so a layout or context left without its
// unref would go unreported too.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libharfbuzz\n"
           "leak:libgobject\n"
           "leak:librsvg\n"
           "leak:libdbus\n"
           "leak:libGLX\n"
           "leak:libGL\n"
           "leak:libLLVM\n"
           "leak:_dri.so\n"
           "leak:libX11\n";
}
#endif

namespace reel {

namespace {

// Lengths and sizes in Pango units are ints: what a caller gives in stage units is kept
// within these bounds first, so no conversion overflows and no glyph is absurdly large.
constexpr double kMaxLength = 1.0e6;
constexpr double kMaxFontSize = 5000;

// Pango counts 1024 units to one stage unit, so 12.5 becomes 12800. At the default bound the
// product is about 1.02e9, which still fits an int. NaN and infinities give 0.
int pangoUnits(double v, double bound = kMaxLength) {
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<int>(std::lround(std::clamp(v, -bound, bound) * PANGO_SCALE));
}

// A font description for one format (size in stage units, as an absolute size).
void addAttributes(PangoAttrList* list, const TextFormat& f, guint begin, guint end) {
    // The list takes ownership of each attribute. Changing rather than inserting replaces
    // attributes of the same kind over the range, which is how a later span overrides the base and
    // earlier spans.
    auto put = [&](PangoAttribute* a) {
        a->start_index = begin;
        a->end_index = end;
        pango_attr_list_change(list, a);
    };
    if (f.font) {
        put(pango_attr_family_new(f.font->c_str()));
    }
    // A size of zero or less is skipped, so the size below it stays in force.
    if (f.size && *f.size > 0) {
        put(pango_attr_size_new_absolute(pangoUnits(*f.size, kMaxFontSize)));
    }
    if (f.bold) {
        put(pango_attr_weight_new(*f.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL));
    }
    if (f.italic) {
        put(pango_attr_style_new(*f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL));
    }
    if (f.underline) {
        put(pango_attr_underline_new(*f.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE));
    }
    if (f.color) {
        auto c = *f.color;
        // Multiplying by 257 spreads 8 bits evenly over 16: 0xFF becomes 0xFFFF and 0x80 becomes
        // 0x8080.
        put(pango_attr_foreground_new(static_cast<guint16>(((c >> 16) & 0xFF) * 257),
                                      static_cast<guint16>(((c >> 8) & 0xFF) * 257),
                                      static_cast<guint16>((c & 0xFF) * 257)));
    }
}

// The caller owns the returned context and must unref it; the default font map belongs to Pango
// and is not released here.
PangoContext* makeContext() {
    PangoContext* ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
    // Unhinted metrics: the layout is the same at every scale it is drawn at.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(ctx, opts);
    cairo_font_options_destroy(opts);
    pango_cairo_context_set_resolution(ctx, 72.0);
    return ctx;
}

} // namespace

TextLayout::TextLayout(const Input& in) {
    PangoContext* ctx = makeContext();
    layout_ = pango_layout_new(ctx);
    // The layout holds its own reference, so the context lives on until the layout goes.
    g_object_unref(ctx);
    set(in);
}

// The layout is reused between calls, so the settings are written again each time, down to the
// width of -1 that turns wrapping off; otherwise the previous input would show through.
void TextLayout::set(const Input& in) {
    input_ = in;
    text_ = in.text;
    box_ = in.box;
    offsetX_ = 0;
    // Invalid UTF-8 would make Pango refuse the text: show the valid part.
    const char* bad = nullptr;
    if (!g_utf8_validate(text_.c_str(), static_cast<gssize>(text_.size()), &bad)) {
        // A zero byte counts as invalid here as well, so the text ends before it.
        text_.resize(static_cast<std::size_t>(bad - text_.c_str()));
    }
    pango_layout_set_text(layout_, text_.c_str(), static_cast<int>(text_.size()));

    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, in.base.font.value_or(kDefaultFont).c_str());
    // Sizes under 1 are raised to 1.
    pango_font_description_set_absolute_size(
        desc, pangoUnits(std::max(1.0, in.base.size.value_or(kDefaultSize)), kMaxFontSize));
    pango_font_description_set_weight(desc, in.base.bold.value_or(false) ? PANGO_WEIGHT_BOLD
                                                                         : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc, in.base.italic.value_or(false) ? PANGO_STYLE_ITALIC
                                                                          : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout_, desc);
    pango_font_description_free(desc);

    PangoAttrList* attrs = pango_attr_list_new();
    TextFormat base = in.base;
    base.font.reset(); // in the description already
    base.size.reset();
    base.bold.reset();
    base.italic.reset();
    // Colour is set even when the format has none: without a foreground attribute Pango would
    // paint with whatever source the target cairo context holds.
    base.color = in.base.color.value_or(0x000000);
    addAttributes(attrs, base, 0, static_cast<guint>(text_.size()));
    TextFormat::Align align = in.base.align.value_or(TextFormat::Align::Left);
    for (const auto& s : in.spans) {
        // Span offsets were made for the untrimmed text. If it was cut to 5 bytes, a span 3..9
        // covers 3..5 and a span 7..9 becomes empty and is skipped.
        std::size_t b = std::min(s.begin, text_.size()), e = std::min(s.end, text_.size());
        if (b < e) {
            addAttributes(attrs, s.format, static_cast<guint>(b), static_cast<guint>(e));
            // Alignment is applied to the whole layout, so a span's alignment counts only when the
            // span starts at the first byte; the last such span wins.
            if (s.format.align && b == 0) {
                align = *s.format.align;
            }
        }
    }
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);

    pango_layout_set_single_paragraph_mode(layout_, !in.multiline);
    double avail = std::max(0.0, box_.width - 2 * kGutter);
    if (in.wordWrap) {
        pango_layout_set_width(layout_, pangoUnits(avail));
        pango_layout_set_wrap(layout_, in.breakWords ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
    } else {
        pango_layout_set_width(layout_, -1);
    }
    pango_layout_set_alignment(layout_, align == TextFormat::Align::Center  ? PANGO_ALIGN_CENTER
                                        : align == TextFormat::Align::Right ? PANGO_ALIGN_RIGHT
                                                                            : PANGO_ALIGN_LEFT);
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    logicalX_ = logical.x / double(PANGO_SCALE);
    logicalY_ = logical.y / double(PANGO_SCALE);
    width_ = logical.width / double(PANGO_SCALE);
    height_ = logical.height / double(PANGO_SCALE);
    // Without a wrap width Pango aligns lines only against each other, so the block is moved here.
    // With 100 units available, a text 60 wide moves 20 when centred and 40 when right-aligned;
    // one 120 wide, centred, starts 10 to the left.
    if (!in.wordWrap) {
        double f = align == TextFormat::Align::Center  ? 0.5
                   : align == TextFormat::Align::Right ? 1.0
                                                       : 0.0;
        offsetX_ = (avail - width_) * f;
    }
}

TextLayout::~TextLayout() {
    g_object_unref(layout_);
}

int TextLayout::lineCount() const {
    return pango_layout_get_line_count(layout_);
}

std::vector<TextLayout::Line> TextLayout::lines() const {
    std::vector<Line> out;
    PangoLayoutIter* it = pango_layout_get_iter(layout_);
    // Even an empty text has one line, so the body can run before the first advance.
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        out.push_back({static_cast<std::size_t>(line->start_index),
                       static_cast<std::size_t>(line->length),
                       logical.width / double(PANGO_SCALE)});
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return out;
}

std::vector<std::size_t> TextLayout::clusterStops() const {
    std::vector<std::size_t> out;
    int n = 0;
    const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout_, &n);
    const char* p = text_.c_str();
    // There is one log attribute more than there are characters, for the position after the last
    // one; p moves one character per turn and halts at the end. An "e" followed by a two-byte
    // combining accent gives the stops 0 and 3.
    for (int i = 0; i < n; ++i) {
        if (attrs[i].is_cursor_position) {
            out.push_back(static_cast<std::size_t>(p - text_.c_str()));
        }
        if (static_cast<std::size_t>(p - text_.c_str()) < text_.size()) {
            p = g_utf8_next_char(p);
        }
    }
    // Makes the result non-empty and ending at the text's size, without listing that offset twice.
    if (out.empty() || out.back() != text_.size()) {
        out.push_back(text_.size());
    }
    return out;
}

int TextLayout::unknownGlyphs() const {
    return pango_layout_get_unknown_glyphs_count(layout_);
}

// Alignment sits in logicalX_ for a wrapped layout, whose offsetX_ is 0, and in offsetX_
// otherwise; adding both serves either case.
Rect TextLayout::extent() const {
    return {box_.x + kGutter + offsetX_ + logicalX_, box_.y + kGutter + logicalY_, width_, height_};
}

std::optional<Rect> TextLayout::charBox(std::size_t byteIndex) const {
    // The end of the text is out of range too, so an empty text has no boxes at all.
    if (byteIndex >= text_.size()) {
        return std::nullopt;
    }
    PangoRectangle r;
    pango_layout_index_to_pos(layout_, static_cast<int>(byteIndex), &r);
    double x = r.x / double(PANGO_SCALE), w = r.width / double(PANGO_SCALE);
    // Right-to-left characters come back with a negative width measured from their right edge: x
    // 50 and width -8 become x 42 and width 8.
    if (w < 0) {
        x += w;
        w = -w;
    }
    return Rect{box_.x + kGutter + offsetX_ + x, box_.y + kGutter + r.y / double(PANGO_SCALE), w,
                r.height / double(PANGO_SCALE)};
}

// Reverses the shift of charBox(). Points outside the laid-out text give nullopt, and since the
// trailing part is dropped, both halves of a character give its own offset.
std::optional<std::size_t> TextLayout::indexAt(double x, double y) const {
    double lx = x - box_.x - kGutter - offsetX_, ly = y - box_.y - kGutter;
    int index = 0, trailing = 0;
    if (!pango_layout_xy_to_index(layout_, pangoUnits(lx), pangoUnits(ly), &index, &trailing)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(index);
}

void TextLayout::draw(cairo_t* cr) const {
    cairo_save(cr);
    // The clip comes before the translation because box_ is in the field's space.
    cairo_rectangle(cr, box_.x, box_.y, box_.width, box_.height);
    cairo_clip(cr);
    cairo_translate(cr, box_.x + kGutter + offsetX_, box_.y + kGutter);
    // The layout stays in the field's own units (its context is not updated to the target's
    // transform): glyphs are drawn through the transform, so a stretched stage stretches them
    // and the layout is the same at every scale.
    pango_cairo_show_layout(cr, layout_);
    cairo_restore(cr);
}

} // namespace reel
