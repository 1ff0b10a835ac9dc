#pragma once

#include "reel/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Worker;
}

namespace reel {

// Picture work that must stay off the frame: decoding downloaded bytes and encoding a picture.
// The work runs on the worker; the answer comes back on the game thread in the worker's poll().
class PictureJobs {
public:
    // JPEG, PNG or GIF bytes to an image; nullopt (logged) when undecodable.
    static void decode(platform::Worker& worker, std::string bytes,
                       std::function<void(std::optional<Image>)> done);
    // A copy of the image is encoded, so the caller may go on drawing into its own.
    static void encodeJpeg(platform::Worker& worker, const Image& image, int quality,
                           std::function<void(std::vector<std::uint8_t>)> done);
    static void encodePng(platform::Worker& worker, const Image& image,
                          std::function<void(std::vector<std::uint8_t>)> done);
};

} // namespace reel
