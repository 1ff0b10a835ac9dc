// Checks the shipped sound library: every file decodes to the house format, sits in its kind's
// length range, keeps its peak below the ceiling, starts and ends without a click, and loops
// without a seam; the kind table and the files agree.

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>
#include <vorbis/vorbisfile.h>

namespace {

namespace fs = std::filesystem;

constexpr long kRate = 44100;
// As an amplitude this is about 0.75 of full scale.
constexpr double kPeakCeilingDb = -2.5;
// -34 dBFS: a file that starts or ends louder than this clicks when it starts or stops.
constexpr double kEdgeLimit = 0.02;

// Both length limits are inclusive. `loops` decides whether the seam between the end and the start
// is checked too.
struct KindRule {
    double minSeconds;
    double maxSeconds;
    bool loops;
};

const std::map<std::string, KindRule>& kindRules() {
    static const std::map<std::string, KindRule> rules{
        {"effect", {0.1, 1.5, false}},
        {"loop", {0.5, 10.0, true}},
        {"music", {20.0, 600.0, true}},
    };
    return rules;
}

// The environment variable wins when it is set and not empty; otherwise the path built in under
// the same name is used.
fs::path soundDir() {
    const char* env = std::getenv("FROSTY_SOURCE_DIR");
    return fs::path(env != nullptr && *env != '\0' ? env : FROSTY_SOURCE_DIR) / "assets" / "sounds";
}

// When `error` is set, `samples` may still hold what was decoded before the failure, so check
// `error` first.
struct Decoded {
    std::string error;
    int channels = 0;
    long rate = 0;
    std::vector<float> samples; // first channel
};

Decoded decode(const fs::path& path) {
    Decoded out;
    OggVorbis_File vf;
    // Nothing is open after a failure here, so this return does not go through ov_clear.
    if (ov_fopen(path.c_str(), &vf) != 0) {
        out.error = "not an OGG Vorbis file";
        return out;
    }
    // The info belongs to the open file, so its values are copied out before ov_clear.
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // A call may give fewer samples than asked for, so reading goes on until 0. The count is
        // per channel, and the buffer belongs to the decoder and is good only until the next call,
        // hence the copy below.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0) {
            break;
        }
        // Leaves the loop instead of returning, so that ov_clear still closes the file.
        if (n < 0) {
            out.error = "corrupt audio data";
            break;
        }
        out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}

std::map<std::string, std::string> readTable() {
    std::ifstream in(soundDir() / "sounds.json");
    std::map<std::string, std::string> table;
    // Parsing without exceptions turns a missing or broken file into a value that is no object.
    // The table is then empty, which TableAndFilesAgree reports.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        return table;
    }
    for (const auto& [name, kind] : json.items()) {
        // An entry whose kind is not a string is kept, so its name still counts as listed.
        table[name] = kind.is_string() ? kind.get<std::string>() : "";
    }
    return table;
}

std::set<std::string> oggFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(soundDir())) {
        if (entry.path().extension() == ".ogg") {
            names.insert(entry.path().stem().string());
        }
    }
    return names;
}

// Full scale gives 0 and half of it about -6. The lower bound keeps silence at -180 instead of
// minus infinity.
double dbfs(double amplitude) {
    return 20.0 * std::log10(std::max(amplitude, 1e-9));
}

// Decoding is the slow part, so the table and the sounds are loaded once for the suite and shared.
// The tests only read them, which keeps them independent of their order.
class SoundLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        table_ = new std::map<std::string, std::string>(readTable());
        decoded_ = new std::map<std::string, Decoded>();
        // Files that fail to decode get an entry as well: they count as present in the table check
        // and are reported by the format check.
        for (const auto& name : oggFiles()) {
            (*decoded_)[name] = decode(soundDir() / (name + ".ogg"));
        }
    }
    static void TearDownTestSuite() {
        delete table_;
        delete decoded_;
    }
    static std::map<std::string, std::string>* table_;
    static std::map<std::string, Decoded>* decoded_;
};

std::map<std::string, std::string>* SoundLibrary::table_ = nullptr;
std::map<std::string, Decoded>* SoundLibrary::decoded_ = nullptr;

TEST_F(SoundLibrary, TableAndFilesAgree) {
    ASSERT_FALSE(table_->empty()) << "sounds.json is missing, unreadable or empty";
    for (const auto& [name, kind] : *table_) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(decoded_->contains(name))
            << "listed in sounds.json but has no " << name << ".ogg";
        EXPECT_TRUE(kindRules().contains(kind)) << "unknown kind \"" << kind << "\"";
        // Scene sound markers cut their own names at "_", so a sound name never holds one.
        EXPECT_EQ(name.find('_'), std::string::npos);
    }
    // The other direction: the loop above cannot see a file that the table does not name.
    for (const auto& [name, sound] : *decoded_) {
        EXPECT_TRUE(table_->contains(name)) << name << ".ogg is not listed in sounds.json";
    }
}

TEST_F(SoundLibrary, SoundsTheGameLooksUpArePresentWithTheirKind) {
    const std::map<std::string, std::string> expected{
        {"BgMusic", "music"},
        {"Tan", "effect"},
        {"Do", "effect"},
        {"Dao", "effect"},
        {"Yeti", "effect"},
        {"Youzha", "effect"},
        {"Youzha1", "effect"},
        {"Jidan", "effect"},
        {"QIE", "effect"},
        {"cutMusic", "effect"},
        {"dropIngredients", "effect"},
        {"freeze", "loop"},
        {"mixerProcessing", "loop"},
        {"machineJiaoBan", "loop"},
    };
    for (const auto& [name, kind] : expected) {
        SCOPED_TRACE(name);
        // Stops at a missing name, because at() below would throw. Names match exactly, upper and
        // lower case included.
        ASSERT_TRUE(table_->contains(name));
        EXPECT_EQ(table_->at(name), kind);
    }
}

TEST_F(SoundLibrary, EveryFileIsInTheHouseFormatAndLevel) {
    // With no files the loop would check nothing and the test would pass.
    ASSERT_FALSE(decoded_->empty());
    for (const auto& [name, sound] : *decoded_) {
        SCOPED_TRACE(name);
        if (!sound.error.empty()) {
            ADD_FAILURE() << sound.error;
            continue;
        }
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.rate, kRate);
        if (!table_->contains(name) || !kindRules().contains(table_->at(name))) {
            continue; // reported by TableAndFilesAgree
        }
        const KindRule& rule = kindRules().at(table_->at(name));
        // One channel's samples over the rate: 44100 samples are one second. The house rate is
        // used, so a file with another rate gets a wrong length here besides failing the rate
        // check.
        const double seconds = static_cast<double>(sound.samples.size()) / kRate;
        EXPECT_GE(seconds, rule.minSeconds);
        EXPECT_LE(seconds, rule.maxSeconds);
        double peak = 0.0;
        for (const float v : sound.samples) {
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
        }
        EXPECT_LE(dbfs(peak), kPeakCeilingDb);
        // Silence passes the ceiling easily, so it needs a check of its own.
        EXPECT_GT(peak, 0.0) << "silent file";
    }
}

// Effects play side by side in a scene; one whose loudest 100 ms stays under this sounds far
// away next to the others (the rest sit between about -16 and -10 dBFS).
constexpr double kEffectLoudnessFloorDb = -17.5;

// Slides a 100 ms window over each effect and takes the highest root mean square. The floor of
// -17.5 dB is an RMS of about 0.133. Taking the loudest window keeps a long quiet tail from
// counting against a sound.
TEST_F(SoundLibrary, NoEffectIsMuchQuieterThanTheOthers) {
    constexpr std::size_t kWindow = kRate / 10;
    for (const auto& [name, sound] : *decoded_) {
        // An effect shorter than the window would never fill it. At under 0.1 s it already fails
        // the length rule for its kind.
        if (!table_->contains(name) || table_->at(name) != "effect" ||
            sound.samples.size() < kWindow) {
            continue;
        }
        SCOPED_TRACE(name);
        double sum = 0.0;
        double loudest = 0.0;
        for (std::size_t i = 0; i < sound.samples.size(); ++i) {
            sum += static_cast<double>(sound.samples[i]) * sound.samples[i];
            if (i >= kWindow) {
                // The window holds 4410 samples: at i = 4410 sample 0 drops out. Keeping a running
                // sum avoids adding up the whole window at each step.
                sum -= static_cast<double>(sound.samples[i - kWindow]) * sound.samples[i - kWindow];
            }
            // The first full window ends at i = 4409; before that the sum covers too few samples
            // to compare.
            if (i + 1 >= kWindow) {
                // Repeated adding and subtracting can leave the sum slightly below zero through
                // rounding, and its square root would not be a number.
                loudest = std::max(loudest, std::sqrt(std::max(0.0, sum) / kWindow));
            }
        }
        EXPECT_GE(dbfs(loudest), kEffectLoudnessFloorDb);
    }
}

TEST_F(SoundLibrary, NoClickAtStartEndOrLoopSeam) {
    for (const auto& [name, sound] : *decoded_) {
        SCOPED_TRACE(name);
        // front() and back() need a sample, and a step between neighbours needs two.
        if (sound.samples.size() < 2) {
            ADD_FAILURE() << "no audio";
            continue;
        }
        const std::vector<float>& x = sound.samples;
        EXPECT_LE(std::fabs(x.front()), kEdgeLimit);
        EXPECT_LE(std::fabs(x.back()), kEdgeLimit);
        if (!table_->contains(name) || !kindRules().contains(table_->at(name)) ||
            !kindRules().at(table_->at(name)).loops) {
            continue;
        }
        // Running from the last sample back to the first must be no steeper a step than any
        // step inside the sound.
        double steepest = 0.0;
        // Measures the sound against itself: a noisy loop may have a larger step at its seam than
        // a smooth one.
        for (std::size_t i = 1; i < x.size(); ++i) {
            steepest = std::max(steepest, static_cast<double>(std::fabs(x[i] - x[i - 1])));
        }
        // The edge limit alone is not enough for loops: an end at 0.02 and a start at -0.02 both
        // pass it, yet make a jump of 0.04.
        EXPECT_LE(std::fabs(x.front() - x.back()), steepest);
    }
}

} // namespace
