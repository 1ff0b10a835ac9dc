/*
 * Wraps image decoding and encoding as worker jobs, each pairing a closure that owns its input
 * with the callback that takes the result.
 */
#include "reel/PictureJobs.h"

#include "platform/Worker.h"

namespace reel {

void PictureJobs::decode(platform::Worker& worker, std::string bytes,
                         std::function<void(std::optional<Image>)> done) {
    // The job may run after this call has returned, so the bytes are moved into it rather than
    // referenced.
    worker.run<std::optional<Image>>([bytes = std::move(bytes)] { return Image::decode(bytes); },
                                     std::move(done));
}

void PictureJobs::encodeJpeg(platform::Worker& worker, const Image& image, int quality,
                             std::function<void(std::vector<std::uint8_t>)> done) {
    // Capturing by value copies the image on the calling thread, before run() receives the job.
    worker.run<std::vector<std::uint8_t>>(
        [copy = image, quality] { return copy.encodeJpeg(quality); }, std::move(done));
}

void PictureJobs::encodePng(platform::Worker& worker, const Image& image,
                            std::function<void(std::vector<std::uint8_t>)> done) {
    worker.run<std::vector<std::uint8_t>>([copy = image] { return copy.encodePng(); },
                                          std::move(done));
}

} // namespace reel
