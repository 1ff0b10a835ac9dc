#pragma once

#include <filesystem>

// Small sounds made at test time: a 16-bit mono WAV and an OGG (Vorbis) of a given length.
struct SoundFixtures {
    static void writeWav(const std::filesystem::path& file, int lengthMs, int rate = 22050);
    static void writeOgg(const std::filesystem::path& file, int lengthMs, int rate = 22050);
};
