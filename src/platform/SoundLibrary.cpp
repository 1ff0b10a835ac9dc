/*
 * Maps a sound name to a file on disk and works out how long the file plays. find() and has()
 * share locate(), so they agree on what exists and differ only in the log line. Lengths are chosen
 * by file extension and come from the container's own data, without playing the sound.
 */
#include "platform/SoundLibrary.h"

#include "platform/Log.h"
#include "platform/SafePath.h"

#include <cstdint>
#include <fstream>
#include <vorbis/vorbisfile.h>

namespace platform {

namespace {

// Builds the value byte by byte, low byte first as RIFF stores it, so the result does not depend
// on the machine's byte order or on alignment. The bytes 10 27 00 00 (hex) give 10000.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Walks the RIFF chunks until the data chunk and divides its size by the byte rate. The "fmt "
// chunk has to come first, since it supplies that rate. With 88200 data bytes at 176400 bytes per
// second the result is 500 ms.
std::optional<double> wavLengthMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12) ||
        std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(head + 8), 4) != "WAVE") {
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    // The bound ends the walk on a file that is nothing but tiny or empty chunks.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) {
            return std::nullopt;
        }
        std::string id(reinterpret_cast<char*>(chunk), 4);
        std::uint32_t size = le32(chunk + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) {
                return std::nullopt;
            }
            byteRate = le32(fmt + 8);
            // RIFF pads chunks to an even length. Of an 18-byte chunk, 16 bytes are read and 2
            // skipped; of a 17-byte one, 1 is left plus 1 of padding.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0) {
                return std::nullopt;
            }
            return static_cast<double>(size) * 1000.0 / byteRate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

std::optional<double> oggLengthMs(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        return std::nullopt;
    }
    // Link -1 asks for the whole file, chained streams included; a negative result is an error
    // code, not a time.
    double seconds = ov_time_total(&vf, -1);
    ov_clear(&vf);
    if (seconds < 0) {
        return std::nullopt;
    }
    return seconds * 1000.0;
}

} // namespace

SoundLibrary::SoundLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> SoundLibrary::find(const std::string& name) {
    if (auto path = locate(name)) {
        return path;
    }
    Log::line("[Sound] no library sound named \"", name.substr(0, 100), "\"");
    return std::nullopt;
}

bool SoundLibrary::has(const std::string& name) const { return locate(name).has_value(); }

std::optional<std::filesystem::path> SoundLibrary::locate(const std::string& name) const {
    if (!folder_.empty() && SafePath::isPlainName(name)) {
        for (const char* ext : {".ogg", ".wav"}) {
            auto path = folder_ / (name + ext);
            // With an error code the check returns false on a file system error instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

std::optional<double> SoundLibrary::lengthMs(const std::filesystem::path& file) {
    auto ext = file.extension().string();
    if (ext == ".ogg") {
        return oggLengthMs(file);
    }
    if (ext == ".wav") {
        return wavLengthMs(file);
    }
    return std::nullopt;
}

int SoundLibrary::playCount(const std::string& name, int count) {
    if (count < 0) {
        Log::line("[Sound] play count ", count, " for ", name, " is not valid; playing once");
        return 1;
    }
    return count;
}

} // namespace platform
