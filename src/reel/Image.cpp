/*
 * Holds a picture as tightly packed, premultiplied 0xAARRGGBB words and moves it between drawing
 * surfaces and file formats. An object is drawn by flattening it into a draw list, which is then
 * replayed through cairo straight onto the picture's own pixels. Fill colours come in with
 * straight alpha and are converted on the way, while setPixel takes the stored form. Decoding
 * chooses the format by the leading bytes and either returns a new picture or logs the reason and
 * returns nothing. The filling and drawing methods raise revision_ so that a change can be
 * noticed.
 */
#include "reel/Image.h"

#include "platform/Log.h"
#include "reel/DisplayObject.h"
#include "reel/Stage.h"
#include "reel/render/CpuBackend.h"
#include "reel/render/DrawList.h"
#include "reel/render/Flattener.h"
#include "reel/render/Raster.h"
#include "reel/render/RasterCache.h"
#include "reel/render/StageRenderer.h"

#include <algorithm>
#include <bit>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <optional>
#include <turbojpeg.h>

namespace reel {

namespace {

std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    // Adding 127 rounds to nearest: 0x80FF0000 has red (255 * 128 + 127) / 255 = 128 and becomes
    // 0x80800000. With alpha 0 the colour is lost.
    auto ch = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | ch((argb >> 16) & 0xFF) << 16 | ch((argb >> 8) & 0xFF) << 8 | ch(argb & 0xFF);
}

// That is 67,108,864 pixels, or 256 MiB at four bytes each.
constexpr std::size_t kMaxPixels = 64u << 20; // a decoded image bigger than this is refused

// A cairo surface over the image's own pixels (stride = width * 4 for ARGB32).
cairo_surface_t* wrap(std::vector<std::uint32_t>& px, int w, int h) {
    // The surface only borrows the memory, so the vector must outlive it and must not be resized
    // meanwhile. ARGB32 is a premultiplied word in native byte order, the same as the stored form.
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()),
                                               CAIRO_FORMAT_ARGB32, w, h, w * 4);
}

} // namespace

// Negative sizes become 0. pixels_ is sized from width_ and height_, so both must be declared
// before it.
Image::Image(int width, int height, std::uint32_t argb)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_, premultiply(argb)) {}

// Reading outside the picture gives transparent black, so callers may probe past the edges.
std::uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

std::uint32_t Image::color(int x, int y) const {
    std::uint32_t p = pixel(x, y);
    std::uint32_t a = p >> 24;
    if (a == 0) {
        return 0;
    }
    // Undoes premultiply: 128 at alpha 128 gives (128 * 255 + 64) / 128 = 255. The limit is needed
    // because setPixel can store a channel larger than its alpha. Low alpha loses detail; at alpha
    // 1 only 0 and 255 can come back.
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | ch((p >> 16) & 0xFF) << 16 | ch((p >> 8) & 0xFF) << 8 | ch(p & 0xFF);
}

void Image::setPixel(int x, int y, std::uint32_t premultipliedArgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    pixels_[static_cast<std::size_t>(y) * width_ + x] = premultipliedArgb;
    ++revision_;
}

void Image::fill(std::uint32_t argb) {
    std::fill(pixels_.begin(), pixels_.end(), premultiply(argb));
    ++revision_;
}

void Image::fillRect(const Rect& r, std::uint32_t argb) {
    // Edges are rounded outward and pixels are replaced, not blended: x = 1.2 with width 2 fills
    // columns 1 to 3 completely.
    int x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    int y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(r.right())));
    int y1 = std::min(height_, static_cast<int>(std::ceil(r.bottom())));
    std::uint32_t p = premultiply(argb);
    for (int y = y0; y < y1; ++y) {
        // A rectangle wholly to the left has x1 below x0, so the negative count is raised to 0.
        std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0,
                    std::max(0, x1 - x0), p);
    }
    ++revision_;
}

std::shared_ptr<render::DrawList> Image::flatten(const DisplayObject& object, const Matrix& m,
                                                 int width, int height) {
    auto list = std::make_shared<render::DrawList>();
    // Callers dereference the result, so an empty size yields an empty list and not a null
    // pointer.
    if (width <= 0 || height <= 0) {
        return list;
    }
    // The stage's renderer shares its cache; otherwise one sized for this picture.
    Stage* stage = object.stage();
    // Null when the object is on no stage, or when the stage's render support is not a
    // StageRenderer.
    auto* shared =
        stage != nullptr ? dynamic_cast<render::StageRenderer*>(stage->renderSupport()) : nullptr;
    std::optional<render::RasterCache> own;
    if (shared == nullptr) {
        std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        // Four times the picture's bytes, held between 4 and 64 MiB: 1000 by 1000 asks for
        // 16,000,000, while 100 by 100 is raised to 4,194,304.
        own.emplace(std::clamp<std::size_t>(bytes * 4, 4u << 20, 64u << 20));
    }
    render::Flattener flattener(shared != nullptr ? shared->cache() : *own);
    flattener.flatten(object, m, width, height, *list, false);
    return list;
}

void Image::drawList(const render::DrawList& list) {
    if (empty()) {
        return;
    }
    cairo_surface_t* s = wrap(pixels_, width_, height_);
    cairo_t* cr = cairo_create(s);
    render::CpuBackend::draw(list, cr);
    cairo_destroy(cr);
    // Cairo may hold drawing back until a flush, and pixels_ is read directly afterwards.
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    ++revision_;
}

void Image::draw(const DisplayObject& object, const Matrix& m, BlendMode blend) {
    if (empty()) {
        return;
    }
    auto list = flatten(object, m, width_, height_);
    if (blend != BlendMode::Erase) {
        drawList(*list);
        return;
    }
    // Erasing with an object: draw it on a layer, then remove what that layer covers. Both keep
    // to what the object's quads cover (a brush's stretch, not the whole picture).
    cairo_surface_t* s = wrap(pixels_, width_, height_);
    cairo_t* cr = cairo_create(s);
    // Collects the union of the drawn areas. The flag keeps the starting zeros from stretching it
    // to the origin.
    bool first = true;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& op : list->ops) {
        Rect r = op.area;
        // A quad's extent is its raster's size taken through the op's matrix; a layer brings its
        // own area, and other ops add nothing to the box.
        if (op.kind == render::DrawOp::Kind::Quad && op.raster) {
            r = op.matrix.apply(Rect{0, 0, static_cast<double>(op.raster->width()),
                                     static_cast<double>(op.raster->height())});
        } else if (op.kind != render::DrawOp::Kind::PushLayer) {
            continue;
        }
        x0 = first ? r.x : std::min(x0, r.x);
        y0 = first ? r.y : std::min(y0, r.y);
        x1 = first ? r.right() : std::max(x1, r.right());
        y1 = first ? r.bottom() : std::max(y1, r.bottom());
        first = false;
    }
    if (first) {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        return; // nothing to erase with
    }
    // Rounding outward puts the clip on whole pixels, so its edge is not antialiased: 2.3 to 5.6
    // becomes 2 to 6.
    cairo_rectangle(cr, std::floor(x0), std::floor(y0), std::ceil(x1) - std::floor(x0),
                    std::ceil(y1) - std::floor(y0));
    cairo_clip(cr);
    // The clip has to be set before this, since cairo sizes the group to it. Composing on a group
    // first means overlapping parts erase once, by their combined alpha, and not each in turn.
    cairo_push_group_with_content(cr, CAIRO_CONTENT_COLOR_ALPHA);
    render::CpuBackend::draw(*list, cr);
    cairo_pop_group_to_source(cr);
    // Keeps one minus the layer's alpha of what is there. The layer's colour plays no part, and an
    // alpha of one half leaves half.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    ++revision_;
}

std::vector<std::uint8_t> Image::encodePng() const {
    std::vector<std::uint8_t> out;
    if (empty()) {
        platform::Log::line("[image] cannot encode an empty image as PNG");
        return out;
    }
    // Cairo wants writable memory and this method is const, so it works on a copy.
    auto copy = pixels_;
    cairo_surface_t* s = wrap(copy, width_, height_);
    // Called repeatedly with successive pieces of the file, hence the append.
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(closure);
        v->insert(v->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_status_t st = cairo_surface_write_to_png_stream(s, write, &out);
    cairo_surface_destroy(s);
    if (st != CAIRO_STATUS_SUCCESS) {
        platform::Log::line("[image] PNG encoding failed: ", cairo_status_to_string(st));
        // A failure can come after some bytes were written; callers get nothing instead of half a
        // file.
        out.clear();
    }
    return out;
}

std::vector<std::uint8_t> Image::encodeJpeg(int quality) const {
    std::vector<std::uint8_t> out;
    if (empty()) {
        platform::Log::line("[image] cannot encode an empty image as JPEG");
        return out;
    }
    quality = std::clamp(quality, 1, 100);
    // An opaque picture (a stage drawn over its background) is encoded from its own pixels; one
    // with transparency is put over white first, as RGB bytes.
    const bool opaque = std::all_of(pixels_.begin(), pixels_.end(),
                                    [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    // Left empty for an opaque picture, so the loop below does not run at all.
    std::vector<unsigned char> rgb(opaque ? 0 : static_cast<std::size_t>(width_) * height_ * 3);
    for (std::size_t i = 0; i < rgb.size() / 3; ++i) {
        std::uint32_t p = pixels_[i];
        // Premultiplied colour over white is the channel plus 255 - alpha: 0x80800000 has back =
        // 127 and gives 255, 127, 127.
        std::uint32_t back = 255 - (p >> 24);
        rgb[i * 3] =
            static_cast<unsigned char>(std::min<std::uint32_t>(255, ((p >> 16) & 0xFF) + back));
        rgb[i * 3 + 1] =
            static_cast<unsigned char>(std::min<std::uint32_t>(255, ((p >> 8) & 0xFF) + back));
        rgb[i * 3 + 2] =
            static_cast<unsigned char>(std::min<std::uint32_t>(255, (p & 0xFF) + back));
    }
    tjhandle tj = tjInitCompress();
    if (tj == nullptr) {
        platform::Log::line("[image] JPEG encoder unavailable");
        return out;
    }
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pixel word 0xAARRGGBB lies in memory as B, G, R, A on a little-endian machine.
    constexpr int kWordFormat = std::endian::native == std::endian::little ? TJPF_BGRX : TJPF_XRGB;
    const auto* source =
        opaque ? reinterpret_cast<const unsigned char*>(pixels_.data()) : rgb.data();
    // A pitch of 0 means rows without padding, which holds for both sources. From quality 90 up
    // colour keeps full resolution; below that it is halved in both directions.
    int rc =
        tjCompress2(tj, source, width_, 0, height_, opaque ? kWordFormat : TJPF_RGB, &jpeg, &size,
                    quality >= 90 ? TJSAMP_444 : TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
    if (rc == 0) {
        out.assign(jpeg, jpeg + size);
    } else {
        platform::Log::line("[image] JPEG encoding failed: ", tjGetErrorStr2(tj));
    }
    // The library allocated this buffer, because jpeg went in as null, so it is released through
    // the library. out has its own copy.
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

std::optional<Image> Image::decode(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    auto fail = [](const std::string& why) -> std::optional<Image> {
        platform::Log::line("[image] cannot decode image: ", why);
        return std::nullopt;
    };
    if (bytes.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        tjhandle tj = tjInitDecompress();
        int w = 0, h = 0, sub = 0, cs = 0;
        // Only the header is read at this point, so the size limit applies before the pixel memory
        // is allocated.
        if (tj == nullptr ||
            tjDecompressHeader3(tj, data, static_cast<unsigned long>(bytes.size()), &w, &h, &sub,
                                &cs) != 0 ||
            w <= 0 || h <= 0 || static_cast<std::size_t>(w) * h > kMaxPixels) {
            if (tj != nullptr) {
                tjDestroy(tj);
            }
            return fail("bad JPEG header");
        }
        Image img(w, h);
        int rc = tjDecompress2(tj, data, static_cast<unsigned long>(bytes.size()),
                               reinterpret_cast<unsigned char*>(img.pixels_.data()), w, w * 4, h,
                               TJPF_BGRA, TJFLAG_ACCURATEDCT);
        // The message belongs to the handle and must be copied before tjDestroy.
        std::string why = rc != 0 ? tjGetErrorStr2(tj) : "";
        // Warnings, for instance about a damaged or cut-off file, do not count as failure; the
        // picture is kept as far as it was decoded.
        bool fatal = rc != 0 && tjGetErrorCode(tj) == TJERR_FATAL;
        tjDestroy(tj);
        if (fatal) {
            return fail("JPEG: " + why);
        }
        // JPEG has no alpha, so each word is made fully opaque.
        for (auto& p : img.pixels_) {
            p |= 0xFF000000u;
        }
        return img;
    }
    // PNG stores numbers with the high byte first: 00 00 01 00 is 256. The 64-bit result matters
    // because the product of width and height could overflow 32 bits.
    auto be32 = [data](std::size_t at) {
        return std::uint64_t(data[at]) << 24 | std::uint64_t(data[at + 1]) << 16 |
               std::uint64_t(data[at + 2]) << 8 | data[at + 3];
    };
    if (bytes.size() >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
        // The size is checked before any pixels are allocated: a hostile header cannot ask
        // for gigabytes.
        if (bytes.size() < 24 || be32(16) * be32(20) > kMaxPixels) {
            return fail("PNG: missing or oversized header");
        }
        struct Reader {
            std::string_view src;
            std::size_t at = 0;
        } reader{bytes};
        auto read = [](void* closure, unsigned char* dst, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            // Cairo expects exactly length bytes, so running short is an error and nothing is
            // copied.
            if (r->src.size() - r->at < length) {
                return CAIRO_STATUS_READ_ERROR;
            }
            std::memcpy(dst, r->src.data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        };
        cairo_surface_t* s = cairo_image_surface_create_from_png_stream(read, &reader);
        // Cairo reports failure through an error surface, not a null pointer, and that surface is
        // destroyed like any other.
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            std::string why = cairo_status_to_string(cairo_surface_status(s));
            cairo_surface_destroy(s);
            return fail("PNG: " + why);
        }
        cairo_surface_t* argb = s;
        // A PNG without alpha loads as RGB24, whose top byte is undefined. Painting it onto an
        // ARGB32 surface gives every pixel alpha 255.
        if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) {
            int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
            argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            cairo_t* cr = cairo_create(argb);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            cairo_surface_destroy(s);
        }
        cairo_surface_flush(argb);
        int w = cairo_image_surface_get_width(argb), h = cairo_image_surface_get_height(argb);
        Image img(w, h);
        const unsigned char* src = cairo_image_surface_get_data(argb);
        int stride = cairo_image_surface_get_stride(argb);
        // Copied row by row because cairo chooses the stride, which need not equal w * 4.
        for (int y = 0; y < h; ++y) {
            std::memcpy(img.pixels_.data() + static_cast<std::ptrdiff_t>(y) * w,
                        src + static_cast<std::ptrdiff_t>(y) * stride,
                        static_cast<std::size_t>(w) * 4);
        }
        cairo_surface_destroy(argb);
        return img;
    }
    if (bytes.size() >= 6 &&
        (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
        // The screen size is two little-endian 16-bit numbers: bytes 40 01 mean 320. It is checked
        // before the loader sees any data.
        if (bytes.size() < 10 ||
            std::uint64_t(data[6] | data[7] << 8) * std::uint64_t(data[8] | data[9] << 8) >
                kMaxPixels) {
            return fail("GIF: missing or oversized screen");
        }
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("gif", nullptr);
        if (loader == nullptr) {
            return fail("no GIF decoder");
        }
        GError* error = nullptr;
        bool ok = gdk_pixbuf_loader_write(loader, data, bytes.size(), &error) &&
                  gdk_pixbuf_loader_close(loader, &error);
        // The pixbuf is borrowed from the loader, so the loader may be released only after the
        // pixels are copied.
        GdkPixbuf* pb = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
        if (pb == nullptr) {
            std::string why = error != nullptr ? error->message : "undecodable";
            if (error != nullptr) {
                g_error_free(error);
            }
            if (!ok) {
                // A loader has to be closed before its last reference goes, even after an error.
                gdk_pixbuf_loader_close(loader, nullptr);
            }
            g_object_unref(loader);
            return fail("GIF: " + why);
        }
        int w = gdk_pixbuf_get_width(pb), h = gdk_pixbuf_get_height(pb);
        int n = gdk_pixbuf_get_n_channels(pb), stride = gdk_pixbuf_get_rowstride(pb);
        bool alpha = gdk_pixbuf_get_has_alpha(pb);
        const guchar* px = gdk_pixbuf_read_pixels(pb);
        Image img(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Rows may be padded, so the row step is stride while the pixel step is n, 3 or 4
                // bytes.
                const guchar* p = px + static_cast<std::ptrdiff_t>(y) * stride + x * n;
                // Without an alpha channel, p[3] would already belong to the next pixel. The
                // colours have straight alpha, hence the premultiply.
                std::uint32_t a = alpha ? p[3] : 255;
                img.pixels_[static_cast<std::size_t>(y) * w + x] = premultiply(
                    a << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
            }
        }
        g_object_unref(loader);
        return img;
    }
    return fail("not JPEG, PNG or GIF data");
}

} // namespace reel
