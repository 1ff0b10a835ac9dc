#include "ContactSheet.h"

#include <algorithm>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <memory>
#include <pango/pangocairo.h>

namespace artsheet {

namespace {

constexpr int kPad = 8;

struct GObjectDeleter {
    void operator()(void* object) const {
        if (object != nullptr) {
            g_object_unref(object);
        }
    }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectDeleter>;

// Light checkerboard behind each piece so that white and translucent parts stay visible.
void drawChecker(cairo_t* cr, double x, double y, double size) {
    const double square = std::max(4.0, size / 16);
    for (int row = 0; row * square < size; ++row) {
        for (int col = 0; col * square < size; ++col) {
            const bool dark = ((row + col) % 2) != 0;
            cairo_set_source_rgb(cr, dark ? 0.90 : 0.97, dark ? 0.90 : 0.97, dark ? 0.92 : 0.98);
            cairo_rectangle(cr, x + col * square, y + row * square,
                            std::min(square, size - col * square),
                            std::min(square, size - row * square));
            cairo_fill(cr);
        }
    }
}

void drawCross(cairo_t* cr, double x, double y, double size) {
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, x + 8, y + 8);
    cairo_line_to(cr, x + size - 8, y + size - 8);
    cairo_move_to(cr, x + size - 8, y + 8);
    cairo_line_to(cr, x + 8, y + size - 8);
    cairo_stroke(cr);
}

void drawLabel(cairo_t* cr, const std::string& text, double x, double y, double width, int fontPx) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans");
    pango_font_description_set_absolute_size(font, fontPx * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
    pango_layout_set_text(layout, text.c_str(), -1);
    cairo_set_source_rgb(cr, 0.2, 0.15, 0.1);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

} // namespace

ContactSheet::ContactSheet(Options options) : options_(options) {
    options_.cell = std::max(options_.cell, 16);
    options_.columns = std::max(options_.columns, 1);
}

std::vector<std::string> ContactSheet::render(const std::vector<std::filesystem::path>& files,
                                              const std::filesystem::path& outPng) const {
    std::vector<std::string> errors;
    const int count = static_cast<int>(files.size());
    if (count == 0) {
        return errors;
    }
    const int cell = options_.cell;
    const int fontPx = std::max(7, cell / 16);
    const int labelH = fontPx * 3 + 4;
    const int columns = std::min(options_.columns, count);
    const int rows = (count + columns - 1) / columns;
    const int width = kPad + columns * (cell + kPad);
    const int height = kPad + rows * (cell + labelH + kPad);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);

    for (int i = 0; i < count; ++i) {
        const double x = kPad + (i % columns) * (cell + kPad);
        const double y = kPad + (i / columns) * (cell + labelH + kPad);
        drawChecker(cr, x, y, cell);
        drawLabel(cr, files[i].filename().string(), x, y + cell + 2, cell, fontPx);

        GError* error = nullptr;
        GPtr<RsvgHandle> handle(rsvg_handle_new_from_file(files[i].c_str(), &error));
        if (!handle) {
            errors.push_back(files[i].string() + ": " + (error ? error->message : "cannot load"));
            if (error != nullptr) {
                g_error_free(error);
            }
            drawCross(cr, x, y, cell);
            continue;
        }
        double w = 0;
        double h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || w <= 0 || h <= 0) {
            gboolean hasW = FALSE;
            gboolean hasH = FALSE;
            gboolean hasViewBox = FALSE;
            RsvgLength lw{};
            RsvgLength lh{};
            RsvgRectangle viewBox{};
            rsvg_handle_get_intrinsic_dimensions(handle.get(), &hasW, &lw, &hasH, &lh, &hasViewBox,
                                                 &viewBox);
            w = hasViewBox ? viewBox.width : 0;
            h = hasViewBox ? viewBox.height : 0;
        }
        if (w <= 0 || h <= 0) {
            errors.push_back(files[i].string() + ": no size");
            drawCross(cr, x, y, cell);
            continue;
        }
        double scale = std::min((cell - 4) / w, (cell - 4) / h);
        if (options_.maxScale > 0) {
            scale = std::min(scale, options_.maxScale);
        }
        const RsvgRectangle box{x + (cell - w * scale) / 2, y + (cell - h * scale) / 2, w * scale,
                                h * scale};
        if (!rsvg_handle_render_document(handle.get(), cr, &box, &error)) {
            errors.push_back(files[i].string() + ": " + (error ? error->message : "cannot draw"));
            if (error != nullptr) {
                g_error_free(error);
            }
            drawCross(cr, x, y, cell);
        }
    }

    cairo_destroy(cr);
    if (cairo_surface_write_to_png(surface, outPng.c_str()) != CAIRO_STATUS_SUCCESS) {
        errors.push_back(outPng.string() + ": cannot write");
    }
    cairo_surface_destroy(surface);
    return errors;
}

} // namespace artsheet
