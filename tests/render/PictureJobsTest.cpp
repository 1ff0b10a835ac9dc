/*
 * Takes a small picture through JPEG encoding and back on a worker, feeding the encoded bytes to
 * the decode, then decodes text that is no picture; answers are collected by polling.
 */
#include "reel/PictureJobs.h"

#include "platform/Worker.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace reel {
namespace {

// Waits (bounded) for the worker to finish, then delivers on this thread.
template <typename Pred> void pollUntil(platform::Worker& w, Pred done) {
    // Gives up silently after 500 rounds of 10 ms, about 5 seconds, so callers check the result
    // afterwards.
    for (int i = 0; i < 500 && !done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        w.poll();
    }
}

TEST(PictureJobs, EncodeAndDecodeOffTheFrameAnswerInPollOnTheGameThread) {
    platform::Worker worker(1);
    Image picture(64, 32, 0xFF336699);
    std::vector<std::uint8_t> jpeg;
    std::thread::id answeredOn;
    PictureJobs::encodeJpeg(worker, picture, 90, [&](std::vector<std::uint8_t> bytes) {
        jpeg = std::move(bytes);
        answeredOn = std::this_thread::get_id();
    });
    picture.fill(0xFFFFFFFF); // the job works on its own copy
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(jpeg.empty()); // nothing arrives outside poll()
    pollUntil(worker, [&] { return !jpeg.empty(); });
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(answeredOn, std::this_thread::get_id());

    std::optional<Image> back;
    // A separate flag, since an empty optional is also an answer.
    bool answered = false;
    PictureJobs::decode(worker, std::string(jpeg.begin(), jpeg.end()),
                        [&](std::optional<Image> img) {
                            back = std::move(img);
                            answered = true;
                        });
    pollUntil(worker, [&] { return answered; });
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 64);
    // Red was 0x33 = 51; JPEG is lossy, so 45 to 57 passes, while white would give 255.
    EXPECT_NEAR(static_cast<int>((back->color(10, 10) >> 16) & 0xFF), 0x33, 6); // not the white

    // Without this reset the next wait would end at once, with `back` still holding the first
    // image.
    answered = false;
    PictureJobs::decode(worker, "not a picture", [&](std::optional<Image> img) {
        back = std::move(img);
        answered = true;
    });
    pollUntil(worker, [&] { return answered; });
    EXPECT_FALSE(back);
}

} // namespace
} // namespace reel
