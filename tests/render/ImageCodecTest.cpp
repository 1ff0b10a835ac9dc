/*
 * Encodes small generated pictures as JPEG and PNG, decodes them again and compares sizes and
 * colours with the source. JPEG results are compared within a few levels per channel because the
 * format is lossy, PNG results exactly. One JPEG is also read by gdk-pixbuf, so that an encoder
 * and decoder sharing the same mistake would not pass. The last test feeds in damaged bytes and
 * counts the log lines through a temporary sink.
 */
#include "platform/Log.h"
#include "reel/Image.h"

#include <cstdlib>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string asBytes(const std::vector<std::uint8_t>& v) {
    return std::string(v.begin(), v.end());
}

// Three quadrants are filled and the top right one stays white. At 96 x 64 the colours meet at x
// 48 and y 32, both multiples of 8, so no 8 x 8 JPEG block mixes two colours; a size that breaks
// this could push the error past the tolerances below.
reel::Image pattern(int w, int h) {
    reel::Image img(w, h, 0xFFFFFFFF);
    img.fillRect({0, 0, w / 2.0, h / 2.0}, 0xFFD94A64);
    img.fillRect({w / 2.0, h / 2.0, w / 2.0, h / 2.0}, 0xFF6C7BD9);
    img.fillRect({0, h / 2.0, w / 2.0, h / 2.0}, 0xFF9ED9C3);
    return img;
}

// The largest difference in red, green or blue. Alpha is left out, so 0xFF7F7F can be compared
// with an opaque pixel. The casts to int come before the subtraction because an unsigned one would
// wrap.
int channelDiff(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8) {
        d = std::max(
            d, std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)));
    }
    return d;
}

TEST(ImageCodec, JpegAtQuality100KeepsSizeAndDecodesElsewhere) {
    reel::Image img = pattern(96, 64);
    auto jpeg = img.encodeJpeg(100);
    ASSERT_FALSE(jpeg.empty());

    // An independent decoder reads the same picture.
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("jpeg", nullptr);
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(gdk_pixbuf_loader_write(loader, jpeg.data(), jpeg.size(), nullptr));
    ASSERT_TRUE(gdk_pixbuf_loader_close(loader, nullptr));
    // The loader owns this pixbuf, so the pixels are read before the loader is released.
    GdkPixbuf* pb = gdk_pixbuf_loader_get_pixbuf(loader);
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(pb), 96);
    EXPECT_EQ(gdk_pixbuf_get_height(pb), 64);
    const guchar* px = gdk_pixbuf_read_pixels(pb);
    int stride = gdk_pixbuf_get_rowstride(pb), n = gdk_pixbuf_get_n_channels(pb);
    int worst = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 96; ++x) {
            // Rows may be padded, so the step is the row stride, not 96 * n.
            const guchar* p = px + y * stride + x * n;
            std::uint32_t got = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            worst = std::max(worst, channelDiff(got, img.color(x, y)));
        }
    }
    EXPECT_LE(worst, 6);
    g_object_unref(loader);

    auto back = reel::Image::decode(asBytes(jpeg));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 96);
    EXPECT_EQ(back->height(), 64);
    EXPECT_LE(channelDiff(back->color(10, 10), img.color(10, 10)), 6);
}

// JPEG has no alpha: a picture with transparency is encoded as shown over white (an opaque one
// is encoded from its own pixels, above).
TEST(ImageCodec, JpegShowsTransparencyOverWhite) {
    reel::Image img = pattern(64, 64);
    img.fillRect({0, 0, 32, 32}, 0x80FF0000); // half-transparent red, alone
    img.fillRect({32, 0, 32, 32}, 0x00000000);
    auto back = reel::Image::decode(asBytes(img.encodeJpeg(100)));
    ASSERT_TRUE(back);
    // Alpha 0x80 over white leaves 255 * 127 / 255 = 127, or 0x7F, in green and blue, while red
    // stays 255.
    EXPECT_LE(channelDiff(back->color(10, 10), 0xFF7F7F), 6) << std::hex << back->color(10, 10);
    EXPECT_LE(channelDiff(back->color(50, 10), 0xFFFFFF), 6) << std::hex << back->color(50, 10);
    EXPECT_LE(channelDiff(back->color(10, 50), img.color(10, 50)), 6);
}

TEST(ImageCodec, QualityChangesSizeAndIsClamped) {
    reel::Image img = pattern(64, 64);
    // One black pixel per column, each in a different row since 7 and 64 share no factor, gives
    // the encoder detail to spend bytes on.
    for (int x = 0; x < 64; ++x) {
        img.setPixel(x, (x * 7) % 64, 0xFF000000);
    }
    auto low = img.encodeJpeg(1), high = img.encodeJpeg(100);
    EXPECT_LT(low.size(), high.size());
    EXPECT_EQ(img.encodeJpeg(-5), low);
    EXPECT_EQ(img.encodeJpeg(500), high);
}

TEST(ImageCodec, PngRoundTripIsExactWithAlpha) {
    reel::Image img = pattern(20, 10);
    img.fillRect({0, 0, 5, 5}, 0x80FF0000);
    img.fillRect({5, 0, 5, 5}, 0x00000000);
    auto back = reel::Image::decode(asBytes(img.encodePng()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), img.pixels());
}

TEST(ImageCodec, GifFirstFrameDecodes) {
    // A 1 × 1 GIF whose one pixel is palette entry 0, red.
    const unsigned char gif[] = {'G', 'I',  'F', '8', '9', 'a', 1, 0,    1,    0, 0x80, 0,
                                 0,   0xFF, 0,   0,   0,   0,   0, ',',  0,    0, 0,    0,
                                 1,   0,    1,   0,   0,   2,   2, 0x44, 0x01, 0, ';'};
    // The explicit length matters: the data contains zero bytes, which would end a C string early.
    auto img = reel::Image::decode(std::string(reinterpret_cast<const char*>(gif), sizeof gif));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 1);
    EXPECT_EQ(img->color(0, 0), 0xFFFF0000u);
}

TEST(ImageCodec, UndecodableBytesLogOneLineAndGiveNothing) {
    std::vector<std::string> lines;
    // The sink refers to the local list, so the old one must be put back before the test returns.
    auto old =
        platform::Log::instance().setSink([&](std::string_view l) { lines.emplace_back(l); });
    std::string png = asBytes(pattern(8, 8).encodePng());
    std::string jpeg = asBytes(pattern(8, 8).encodeJpeg(80));
    // A PNG holds its width and height in bytes 16 to 23, the eight that the last case replaces.
    const std::string cases[] = {
        "",
        "hello, not a picture",
        png.substr(0, png.size() / 2),             // truncated PNG
        jpeg.substr(0, 20),                        // JPEG header cut short
        std::string("GIF89a\x01\x00\x01\x00", 10), // GIF with nothing after the screen size
        std::string("GIF89a\xff\xff\xff\xff", 10), // 65535 × 65535: refused before decoding
        png.substr(0, 16) + std::string("\x00\x01\x00\x00\x00\x01\x00\x00", 8) +
            png.substr(24), // PNG header claiming 65536 × 65536
    };
    for (const auto& bytes : cases) {
        lines.clear();
        EXPECT_FALSE(reel::Image::decode(bytes)) << bytes.size() << " bytes";
        EXPECT_EQ(lines.size(), 1u);
    }
    platform::Log::instance().setSink(old);
}

} // namespace
