/*
 * Turns art, shapes, text and images into premultiplied ARGB rasters with cairo, and derives
 * filtered or tinted copies from finished ones. art, shape and text share draw, which sizes the
 * surface, sets the transform and calls back to paint; image copies pixels directly. filter and
 * tint write the words of a new surface themselves, leaving their input untouched. A raster
 * carries its origin in drawing units and its scale, and these place its pixels. The drawing
 * functions return null where there is nothing to draw or a surface cannot be made, so callers
 * must test the result.
 */
#include "reel/render/Rasterizer.h"

#include "reel/Graphics.h"
#include "reel/Image.h"
#include "reel/TextLayout.h"
#include "reel/render/ArtStore.h"
#include "reel/render/Raster.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <numbers>

namespace reel::render {

namespace {

// Takes colour as 0xRRGGBB and ignores higher bits; alpha is separate and not multiplied in, as
// cairo expects here.
void setColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                          (rgb & 0xFF) / 255.0, alpha);
}

// Reads a pixel as a native word, the layout cairo uses for ARGB32, so alpha is the top byte on
// either byte order.
std::uint32_t load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
void store(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Three box blurs in each direction approximate a gaussian of the given radius. Columns are
// summed a row at a time (the same sums in the same order as running down each column).
void blurAlpha(std::vector<float>& a, int w, int h, double radius) {
    // Half the radius goes to each side of the box: radius 8 gives r = 4, a box nine pixels wide.
    // A radius below 1 rounds to r = 0 and leaves the data as it is.
    int r = std::max(0, static_cast<int>(std::lround(radius / 2)));
    if (r == 0) {
        return;
    }
    std::vector<float> tmp(a.size());
    std::vector<double> sums(static_cast<std::size_t>(w));
    const double span = 2 * r + 1;
    auto rows = [&](const std::vector<float>& src, std::vector<float>& dst) {
        for (int l = 0; l < h; ++l) {
            const float* in = src.data() + static_cast<std::size_t>(l) * w;
            float* out = dst.data() + static_cast<std::size_t>(l) * w;
            double sum = 0;
            // Fills the window for pixel 0, from -r to r. Places outside the row count as zero,
            // while the divisor stays the full span, so values fade towards the edges.
            for (int i = -r; i <= r; ++i) {
                sum += (i >= 0 && i < w) ? in[i] : 0;
            }
            for (int i = 0; i < w; ++i) {
                out[i] = static_cast<float>(sum / span);
                // Slides the window after the output is written. With r = 1 at i = 0 it holds -1
                // to 1; adding 2 and dropping -1 makes it 0 to 2, ready for i = 1.
                int add = i + r + 1, sub = i - r;
                sum += (add < w ? in[add] : 0.0f) - (sub >= 0 ? in[sub] : 0.0f);
            }
        }
    };
    auto columns = [&](const std::vector<float>& src, std::vector<float>& dst) {
        auto row = [&](int y) { return src.data() + static_cast<std::size_t>(y) * w; };
        // One running sum per column, cleared here because the vector is shared by the three
        // passes. Going row by row reads memory in order instead of jumping a whole row for each
        // value.
        std::fill(sums.begin(), sums.end(), 0.0);
        for (int i = -r; i <= r; ++i) {
            for (int x = 0; x < w; ++x) {
                sums[x] += (i >= 0 && i < h) ? row(i)[x] : 0;
            }
        }
        for (int y = 0; y < h; ++y) {
            float* out = dst.data() + static_cast<std::size_t>(y) * w;
            int add = y + r + 1, sub = y - r;
            const float* plus = add < h ? row(add) : nullptr;
            const float* minus = sub >= 0 ? row(sub) : nullptr;
            for (int x = 0; x < w; ++x) {
                out[x] = static_cast<float>(sums[x] / span);
                sums[x] +=
                    (plus != nullptr ? plus[x] : 0.0f) - (minus != nullptr ? minus[x] : 0.0f);
            }
        }
    };
    // Each pass goes from a to tmp and back, so the result ends in a. The two buffers must differ,
    // since the sliding sums still need source values behind the output position.
    for (int k = 0; k < 3; ++k) {
        rows(a, tmp);
        columns(tmp, a);
    }
}

// A channel value to its byte, rounded half away from zero.
std::uint32_t toByte(double v) {
    return v <= 0 ? 0u : v >= 255 ? 255u : static_cast<std::uint32_t>(v + 0.5);
}

} // namespace

std::shared_ptr<Raster> Rasterizer::draw(const Rect& bounds, double scaleX, double scaleY,
                                         const std::function<void(cairo_t*)>& paint) {
    // The negated comparisons also turn away a NaN scale.
    if (bounds.isEmpty() || !(scaleX > 0) || !(scaleY > 0)) {
        return nullptr;
    }
    // Caps each axis by itself so that the surface, border included, stays within kMaxSide. The
    // raster can therefore have a smaller scale than was asked for, and the two axes can differ;
    // the scale stored in it is the one really used.
    scaleX = std::min(scaleX, (kMaxSide - 2) / bounds.width);
    scaleY = std::min(scaleY, (kMaxSide - 2) / bounds.height);
    int w = static_cast<int>(std::ceil(bounds.width * scaleX)) + 2;
    int h = static_cast<int>(std::ceil(bounds.height * scaleY)) + 2;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // Moves the origin out by one pixel, expressed in drawing units. With bounds.x = 10 and scale
    // 2, ox is 9.5, so x = 10 lands on pixel 1, just inside the border.
    double ox = bounds.x - 1 / scaleX, oy = bounds.y - 1 / scaleY;
    cairo_t* cr = cairo_create(s);
    // Scale comes before translate so that the offset is in drawing units: a point p lands at (p -
    // ox) * scaleX.
    cairo_scale(cr, scaleX, scaleY);
    cairo_translate(cr, -ox, -oy);
    paint(cr);
    cairo_destroy(cr);
    // The surface goes to the raster here and is not destroyed in this function, unlike on the
    // failing path above.
    return std::make_shared<Raster>(s, ox, oy, scaleX, scaleY);
}

std::shared_ptr<Raster> Rasterizer::art(const std::string& path, const Rect& viewBox, double scaleX,
                                        double scaleY) {
    ArtStore& store = ArtStore::instance();
    if (!store.usable(path)) {
        return nullptr;
    }
    // The paint callback cannot return a result through draw, so it reports through ok; a raster
    // whose drawing failed is dropped rather than returned half painted.
    bool ok = true;
    auto r =
        draw(viewBox, scaleX, scaleY, [&](cairo_t* cr) { ok = store.draw(cr, path, viewBox); });
    return ok ? r : nullptr;
}

void Rasterizer::paintShape(cairo_t* cr, const Graphics& g) {
    for (const auto& path : g.paths()) {
        cairo_new_path(cr);
        // Tracks the end of the last segment, which the quadratic case needs as its start point.
        Point cur{};
        for (const auto& s : path.segments) {
            switch (s.op) {
            case Graphics::Op::Move:
                cairo_move_to(cr, s.p[0].x, s.p[0].y);
                cur = s.p[0];
                break;
            case Graphics::Op::Line:
                cairo_line_to(cr, s.p[0].x, s.p[0].y);
                cur = s.p[0];
                break;
            case Graphics::Op::Quad: {
                // Quadratic as cubic.
                Point c1{cur.x + 2.0 / 3 * (s.p[0].x - cur.x),
                         cur.y + 2.0 / 3 * (s.p[0].y - cur.y)};
                // Both cubic control points lie two thirds of the way from an end to the
                // quadratic's control point. From (0,0) over (3,3) to (6,0) they are (2,2) and
                // (4,2), and the curve is the same.
                Point c2{s.p[1].x + 2.0 / 3 * (s.p[0].x - s.p[1].x),
                         s.p[1].y + 2.0 / 3 * (s.p[0].y - s.p[1].y)};
                cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, s.p[1].x, s.p[1].y);
                cur = s.p[1];
                break;
            }
            case Graphics::Op::Cubic:
                cairo_curve_to(cr, s.p[0].x, s.p[0].y, s.p[1].x, s.p[1].y, s.p[2].x, s.p[2].y);
                cur = s.p[2];
                break;
            case Graphics::Op::Close:
                cairo_close_path(cr);
                break;
            }
        }
        if (path.style.fill) {
            setColor(cr, path.style.fillColor, path.style.fillAlpha);
            // With the even-odd rule a subpath inside another cuts a hole, whichever direction it
            // is drawn in.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            // Keeps the path for the stroke below, which is painted over the fill and covers the
            // inner half of the line's width.
            cairo_fill_preserve(cr);
        }
        if (path.style.lineWidth > 0) {
            setColor(cr, path.style.lineColor, path.style.lineAlpha);
            // The width is in drawing units and passes through the current scale, so lines grow
            // with the shape.
            cairo_set_line_width(cr, path.style.lineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
    }
}

std::shared_ptr<Raster> Rasterizer::shape(const Graphics& g, double scaleX, double scaleY) {
    return draw(g.bounds(), scaleX, scaleY, [&](cairo_t* cr) { paintShape(cr, g); });
}

std::shared_ptr<Raster> Rasterizer::text(const TextLayout& layout, const Rect& box, double scaleX,
                                         double scaleY) {
    if (layout.text().empty()) {
        return nullptr;
    }
    return draw(box, scaleX, scaleY, [&](cairo_t* cr) { layout.draw(cr); });
}

std::shared_ptr<Raster> Rasterizer::image(const Image& image) {
    if (image.empty()) {
        return nullptr;
    }
    // One pixel of transparent border, as every raster has.
    int w = image.width() + 2, h = image.height() + 2;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    // cairo requires a flush before its pixels are accessed directly and a mark_dirty after they
    // are changed.
    cairo_surface_flush(s);
    std::uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::memset(data, 0, static_cast<std::size_t>(stride) * h);
    for (int y = 0; y < image.height(); ++y) {
        // Starts one row down and four bytes in, past the border. The copy goes row by row because
        // the surface's stride can be wider than a row, while the source rows lie packed at
        // image.width() words each.
        std::memcpy(data + static_cast<std::ptrdiff_t>(y + 1) * stride + 4,
                    image.pixels().data() + static_cast<std::ptrdiff_t>(y) * image.width(),
                    static_cast<std::size_t>(image.width()) * 4);
    }
    cairo_surface_mark_dirty(s);
    // The origin of -1 at scale 1 puts the image's own first pixel at (0, 0).
    return std::make_shared<Raster>(s, -1.0, -1.0, 1.0, 1.0);
}

// Paints shadows and glows around or inside a raster, on a larger copy of it. The input's alpha is
// taken once as the shape; each filter shifts and blurs it into a halo, then blends its colour
// into the copy. Filters run in list order, each over or under what the earlier ones left.
std::shared_ptr<Raster> Rasterizer::filter(const Raster& in, const std::vector<Filter>& filters,
                                           double pixelsPerUnit) {
    // Grow the raster by what the filters reach.
    double reach = 0;
    for (const auto& f : filters) {
        // The largest single reach is enough, not the sum, because every halo starts from the same
        // source alpha. Blur 4 and distance 3 at 2 pixels per unit reach 14, which gives a margin
        // m of 16.
        reach = std::max(reach, (f.blur + (f.kind == Filter::Kind::DropShadow ? f.distance : 0)) *
                                    pixelsPerUnit);
    }
    int m = static_cast<int>(std::ceil(reach)) + 2;
    int w = in.width() + 2 * m, h = in.height() + 2 * m;
    // The margin cancels out, so this tests the input's own sides against kMaxSide; the result may
    // be larger by the margins.
    if (w > kMaxSide + 2 * m || h > kMaxSide + 2 * m) {
        return nullptr;
    }
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, in.surface(), m, m);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    std::uint8_t* data = cairo_image_surface_get_data(out);
    int stride = cairo_image_surface_get_stride(out);
    // Taken before any filter paints, so a later filter does not cast a halo from an earlier
    // one's.
    std::vector<float> content(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            content[static_cast<std::size_t>(y) * w + x] =
                static_cast<float>(load(data + y * stride + x * 4) >> 24) / 255.0f;
        }
    }
    for (const auto& f : filters) {
        std::vector<float> halo(content.size(), 0);
        int dx = 0, dy = 0;
        if (f.kind == Filter::Kind::DropShadow) {
            double rad = f.angle * std::numbers::pi / 180;
            // The offset is rounded to whole pixels. The angle is in degrees with y pointing down,
            // so 90 casts straight downwards; distance 4 at 45 degrees and one pixel per unit
            // gives 3 on both axes.
            dx = static_cast<int>(std::lround(std::cos(rad) * f.distance * pixelsPerUnit));
            dy = static_cast<int>(std::lround(std::sin(rad) * f.distance * pixelsPerUnit));
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Looks back by the offset, which moves the shape forward by it.
                int sx = x - dx, sy = y - dy;
                float a = (sx >= 0 && sy >= 0 && sx < w && sy < h)
                              ? content[static_cast<std::size_t>(sy) * w + sx]
                              : 0.0f;
                // An inner halo starts from the inverse of the alpha, so the blur spreads it from
                // outside the edge into the content.
                halo[static_cast<std::size_t>(y) * w + x] = f.inner ? 1.0f - a : a;
            }
        }
        blurAlpha(halo, w, h, f.blur * pixelsPerUnit);
        double cr8 = (f.color >> 16) & 0xFF, cg = (f.color >> 8) & 0xFF, cb = f.color & 0xFF;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::size_t i = static_cast<std::size_t>(y) * w + x;
                // Strength is applied before the clamp and alpha after it: a halo of 0.3 at
                // strength 4 saturates to 1, and alpha 0.5 then caps it at 0.5.
                double ha = std::clamp(halo[i] * f.strength, 0.0, 1.0) * f.alpha;
                std::uint8_t* p = data + y * stride + x * 4;
                std::uint32_t px = load(p);
                // No halo here, or (outside) content that covers it whole: the pixel stays.
                if (ha == 0 || (!f.inner && (px >> 24) == 255) || (f.inner && (px >> 24) == 0)) {
                    continue;
                }
                double pa = (px >> 24) / 255.0;
                double pr = (px >> 16) & 0xFF, pg = (px >> 8) & 0xFF, pb = px & 0xFF;
                double na, nr, ng, nb;
                if (f.inner) {
                    // Inside the content, over it.
                    double a = ha * pa;
                    // Alpha stays as it was, so an inner filter changes colour only and the
                    // outline is kept.
                    na = pa;
                    nr = cr8 * a + pr * (1 - a);
                    ng = cg * a + pg * (1 - a);
                    nb = cb * a + pb * (1 - a);
                } else {
                    // Under the content.
                    na = pa + ha * (1 - pa);
                    nr = pr + cr8 * ha * (1 - pa);
                    ng = pg + cg * ha * (1 - pa);
                    nb = pb + cb * ha * (1 - pa);
                }
                store(p, toByte(na * 255) << 24 | toByte(nr) << 16 | toByte(ng) << 8 | toByte(nb));
            }
        }
    }
    cairo_surface_mark_dirty(out);
    // The margin moves the origin by m pixels converted to units, so the content stays in place: m
    // = 16 at scale 2 moves it by 8.
    return std::make_shared<Raster>(out, in.originX() - m / in.scaleX(),
                                    in.originY() - m / in.scaleY(), in.scaleX(), in.scaleY());
}

// Applies a colour transform to each pixel and returns a raster of the same size, origin and
// scale.
std::shared_ptr<Raster> Rasterizer::tint(const Raster& in, const ColorTransform& ct) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, in.width(), in.height());
    cairo_surface_flush(out);
    std::uint8_t* dst = cairo_image_surface_get_data(out);
    int ds = cairo_image_surface_get_stride(out);
    const std::uint8_t* src = in.data();
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            std::uint32_t px = load(src + y * in.stride() + x * 4);
            double a = px >> 24;
            // A transparent pixel can only become visible through a positive alphaAdd, so without
            // one it is written as zero and skipped.
            if (a == 0 && ct.alphaAdd <= 0) {
                store(dst + y * ds + x * 4, 0);
                continue;
            }
            // Work on straight colour, then premultiply again.
            double inv = a > 0 ? 255.0 / a : 0;
            double r = ((px >> 16) & 0xFF) * inv, g = ((px >> 8) & 0xFF) * inv,
                   b = (px & 0xFF) * inv;
            auto ch = [](double v) { return std::clamp(v, 0.0, 255.0); };
            // Alpha is settled first because the channels are multiplied by the new value. As each
            // channel is clamped to 255 before that, none can exceed the alpha, which
            // premultiplied pixels require.
            double na = ch(a * ct.alphaMul + ct.alphaAdd);
            double nr = ch(r * ct.redMul + ct.redAdd) * na / 255;
            double ng = ch(g * ct.greenMul + ct.greenAdd) * na / 255;
            double nb = ch(b * ct.blueMul + ct.blueAdd) * na / 255;
            store(dst + y * ds + x * 4,
                  toByte(na) << 24 | toByte(nr) << 16 | toByte(ng) << 8 | toByte(nb));
        }
    }
    cairo_surface_mark_dirty(out);
    return std::make_shared<Raster>(out, in.originX(), in.originY(), in.scaleX(), in.scaleY());
}

} // namespace reel::render
