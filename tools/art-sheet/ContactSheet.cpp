/*
 * Turns a list of SVG files into one PNG grid in three passes: load every piece, measure every
 * label, then draw. The passes cannot be merged, because the cell size can depend on the largest
 * piece and the sheet's height on the tallest label, and both must be known before the surface is
 * created. A piece that fails carries its reason in its error text instead of being dropped, so
 * one index serves the file, the piece and the cell throughout. Drawing goes cell by cell:
 * checkerboard, label, art, then marks over the art.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <librsvg/rsvg.h>
#include <memory>
#include <optional>
#include <pango/pangocairo.h>

namespace artsheet {

namespace {

// Gap in pixels around and between the cells; a sheet has one gap more than it has columns or
// rows.
constexpr int kPad = 8;
constexpr int kMinFontPx = 11; // a label stays readable on a phone-size sheet too

// Gives back one GObject reference. It takes a void pointer so that the same deleter serves both
// the librsvg handle and the Pango layout.
struct GObjectDeleter {
    void operator()(void* object) const {
        if (object != nullptr) {
            g_object_unref(object);
        }
    }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectDeleter>;

// A piece as loaded: its handle and its viewBox in stage units.
struct Piece {
    GPtr<RsvgHandle> handle;
    RsvgRectangle viewBox{0, 0, 0, 0};
    // Empty when the piece can be drawn; otherwise the viewBox must not be used for scaling.
    std::string error;
};

// Reports failure through the piece's error, so the caller can go on with the next file.
Piece load(const std::filesystem::path& file) {
    Piece p;
    GError* error = nullptr;
    p.handle.reset(rsvg_handle_new_from_file(file.c_str(), &error));
    if (!p.handle) {
        p.error = error != nullptr ? error->message : "cannot load";
        if (error != nullptr) {
            g_error_free(error);
        }
        return p;
    }
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw{}, lh{};
    rsvg_handle_get_intrinsic_dimensions(p.handle.get(), &hasW, &lw, &hasH, &lh, &hasViewBox,
                                         &p.viewBox);
    // Without a viewBox the pixel size stands in for it, with its origin at 0, 0. If that is not
    // known either, the size stays zero and the check below rejects the piece.
    if (!hasViewBox) {
        double w = 0, h = 0;
        if (rsvg_handle_get_intrinsic_size_in_pixels(p.handle.get(), &w, &h)) {
            p.viewBox = {0, 0, w, h};
        }
    }
    // The fitted scale divides by both sides, so neither may be zero. The negated form also
    // rejects NaN, for which every comparison is false.
    if (!(p.viewBox.width > 0 && p.viewBox.height > 0)) {
        p.error = "no size";
    }
    return p;
}

// The label's text: the art name (the file name without ".svg", as the library names it) with
// a break opportunity after each "_", so names wrap between their parts, never inside them;
// then the viewBox.
std::string labelText(const std::filesystem::path& file, const Piece& p) {
    std::string name;
    for (char c : file.stem().string()) {
        name += c;
        if (c == '_') {
            name += "\u200B";
        }
    }
    // A failed piece is labelled by its name alone, as it may have no viewBox worth showing.
    if (!p.error.empty()) {
        return name;
    }
    char box[96];
    std::snprintf(box, sizeof box, "\n%g %g %g %g", p.viewBox.x, p.viewBox.y, p.viewBox.width,
                  p.viewBox.height);
    return name + box;
}

// render() calls this twice for each label, first to measure and then to draw. Text, width and
// font size must be the same both times, or the label may not fit the height kept for it.
GPtr<PangoLayout> labelLayout(cairo_t* cr, const std::string& text, double width, int fontPx) {
    GPtr<PangoLayout> layout(pango_cairo_create_layout(cr));
    PangoFontDescription* font = pango_font_description_from_string("Sans");
    // An absolute size is in device units, so the font's pixel size does not depend on a DPI
    // setting.
    pango_font_description_set_absolute_size(font, fontPx * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    // Lines break at word boundaries first, which include the zero-width spaces of labelText(); a
    // part wider than the label is broken between characters.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

// Light checkerboard behind each piece so that white and translucent parts stay visible.
void drawChecker(cairo_t* cr, double x, double y, double w, double h) {
    // A cell of 200 gets squares of 12.5 pixels. A cell of 50 gets the minimum of 4, and its
    // thirteenth column is trimmed to the remaining 2 pixels.
    const double square = std::max(4.0, std::min(w, h) / 16);
    for (int row = 0; row * square < h; ++row) {
        for (int col = 0; col * square < w; ++col) {
            const bool dark = ((row + col) % 2) != 0;
            cairo_set_source_rgb(cr, dark ? 0.90 : 0.97, dark ? 0.90 : 0.97, dark ? 0.92 : 0.98);
            cairo_rectangle(cr, x + col * square, y + row * square,
                            std::min(square, w - col * square), std::min(square, h - row * square));
            cairo_fill(cr);
        }
    }
}

void drawCross(cairo_t* cr, double x, double y, double w, double h) {
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, x + 8, y + 8);
    cairo_line_to(cr, x + w - 8, y + h - 8);
    cairo_move_to(cr, x + w - 8, y + 8);
    cairo_line_to(cr, x + 8, y + h - 8);
    cairo_stroke(cr);
}

// The viewBox as a dashed outline, the registration point as a cross in a ring; both kept
// inside the cell (a point outside it is drawn at the cell's edge, as a half ring).
void drawMarks(cairo_t* cr, const RsvgRectangle& box, double originX, double originY, double cx,
               double cy, double cw, double ch) {
    // The clip, dash and line width set here must not reach the cells drawn later.
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy, cw, ch);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1);
    const double dash[] = {4, 3};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgba(cr, 0.1, 0.45, 0.9, 0.9);
    // The half-pixel inset puts a one-pixel line on whole pixels when the box starts on one; the
    // lower limit keeps a tiny box from getting a negative size.
    cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, std::max(0.0, box.width - 1),
                    std::max(0.0, box.height - 1));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double x = std::clamp(originX, cx, cx + cw);
    const double y = std::clamp(originY, cy, cy + ch);
    cairo_set_source_rgba(cr, 0.85, 0.1, 0.55, 0.95);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, x - 9, y);
    cairo_line_to(cr, x + 9, y);
    cairo_move_to(cr, x, y - 9);
    cairo_line_to(cr, x, y + 9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

ContactSheet::ContactSheet(Options options) : options_(options) {
    // A cell of at least 16 keeps the fitted size, cell - 4, positive; at least one column keeps
    // the divisions by the column count defined.
    options_.cell = std::max(options_.cell, 16);
    options_.columns = std::max(options_.columns, 1);
}

std::vector<std::string> ContactSheet::render(const std::vector<std::filesystem::path>& files,
                                              const std::filesystem::path& outPng) const {
    std::vector<std::string> errors;
    const int count = static_cast<int>(files.size());
    // An empty list writes no PNG and reports no error.
    if (count == 0) {
        return errors;
    }
    std::vector<Piece> pieces;
    for (const auto& f : files) {
        pieces.push_back(load(f));
        if (!pieces.back().error.empty()) {
            errors.push_back(f.string() + ": " + pieces.back().error);
        }
    }
    // At a fixed scale the cell is the largest piece at that scale.
    int cell = options_.cell;
    if (options_.fixedScale > 0) {
        // The starting value still gives a usable cell when no piece could be loaded.
        double largest = 16;
        for (const auto& p : pieces) {
            if (p.error.empty()) {
                largest = std::max({largest, p.viewBox.width * options_.fixedScale,
                                    p.viewBox.height * options_.fixedScale});
            }
        }
        // The extra 4 pixels leave the same 2-pixel margin on each side as the fitted scale does:
        // a largest side of 300 gives a cell of 304.
        cell = static_cast<int>(std::ceil(largest)) + 4;
    }
    // A sixteenth of the cell, between 11 and 25 pixels: a cell of 200 gives 12, a cell of 100
    // would give 6 and is raised to 11.
    const int fontPx = std::max(kMinFontPx, std::min(cell, 400) / 16);
    const int columnsFit = std::max(1, (options_.maxWidth - kPad) / (cell + kPad));
    const int columns = std::min({options_.columns, count, columnsFit});
    // Rounds up, so a part-filled last row counts: 7 pieces in 3 columns need 3 rows.
    const int rows = (count + columns - 1) / columns;
    // A label is as wide as its cell (at least readable) and as tall as the group's tallest.
    const int labelW = std::max(cell, fontPx * 10);
    // With a cell of 100 the label is 110 wide, so the column is too, and the cell is centred in
    // it.
    const int colW = std::max(cell, labelW);

    // Pango needs a cairo context to lay out text, but the sheet cannot exist before its height is
    // known, so a one-pixel surface stands in.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* measure = cairo_create(probe);
    int labelH = 0;
    for (int i = 0; i < count; ++i) {
        auto layout = labelLayout(measure, labelText(files[i], pieces[i]), labelW, fontPx);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout.get(), &w, &h);
        labelH = std::max(labelH, h + 4);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(probe);

    const int width = kPad + columns * (colW + kPad);
    const int height = kPad + rows * (cell + labelH + kPad);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // A new RGB24 surface starts black, on which the dark labels could hardly be read.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    for (int i = 0; i < count; ++i) {
        const double colX = kPad + (i % columns) * (colW + kPad);
        const double x = colX + (colW - cell) / 2.0;
        const double y = kPad + (i / columns) * (cell + labelH + kPad);
        drawChecker(cr, x, y, cell, cell);
        auto layout = labelLayout(cr, labelText(files[i], pieces[i]), labelW, fontPx);
        cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
        cairo_move_to(cr, colX + (colW - labelW) / 2.0, y + cell + 2);
        pango_cairo_show_layout(cr, layout.get());

        const Piece& p = pieces[i];
        if (!p.error.empty()) {
            drawCross(cr, x, y, cell, cell);
            continue;
        }
        const double w = p.viewBox.width;
        const double h = p.viewBox.height;
        double scale = options_.fixedScale;
        if (scale <= 0) {
            // The tighter side decides: 400 by 200 units in a cell of 200 gives the smaller of
            // 0.49 and 0.98, so the piece is drawn 196 by 98.
            scale = std::min((cell - 4) / w, (cell - 4) / h);
            if (options_.maxScale > 0) {
                scale = std::min(scale, options_.maxScale);
            }
        }
        const RsvgRectangle box{x + (cell - w * scale) / 2, y + (cell - h * scale) / 2, w * scale,
                                h * scale};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(p.handle.get(), cr, &box, &error)) {
            errors.push_back(files[i].string() + ": " + (error ? error->message : "cannot draw"));
            if (error != nullptr) {
                g_error_free(error);
            }
            drawCross(cr, x, y, cell, cell);
            continue;
        }
        if (options_.marks) {
            // The art's 0, 0 point lies at minus the viewBox origin: with a viewBox x of -50 and a
            // scale of 0.49 it is 24.5 pixels right of the box's left edge.
            drawMarks(cr, box, box.x - p.viewBox.x * scale, box.y - p.viewBox.y * scale, x, y, cell,
                      cell);
        }
    }

    cairo_destroy(cr);
    // A surface cairo could not create, for example because it is too large, is also reported
    // here.
    if (cairo_surface_write_to_png(surface, outPng.c_str()) != CAIRO_STATUS_SUCCESS) {
        errors.push_back(outPng.string() + ": cannot write");
    }
    cairo_surface_destroy(surface);
    return errors;
}

} // namespace artsheet
