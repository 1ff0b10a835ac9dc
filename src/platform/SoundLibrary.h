#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Finds library sounds by class name in the sounds folder: NAME.ogg, else NAME.wav. A name that
// is missing or not a plain name logs one line and gives nothing.
class SoundLibrary {
public:
    explicit SoundLibrary(std::filesystem::path folder);

    std::optional<std::filesystem::path> find(const std::string& name);
    // Whether the library has the sound; quiet, for callers that report a miss themselves.
    bool has(const std::string& name) const;
    // The playing time of one play in milliseconds, from the file's header (OGG: the decoded
    // stream length; WAV: data size over byte rate); nothing when unreadable.
    static std::optional<double> lengthMs(const std::filesystem::path& file);
    // Normalises a play count: kEndless stays 0, a negative count logs and plays once.
    static int playCount(const std::string& name, int count);

private:
    std::optional<std::filesystem::path> locate(const std::string& name) const;

    std::filesystem::path folder_;
};

} // namespace platform
