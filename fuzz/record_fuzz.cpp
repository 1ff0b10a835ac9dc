// Fuzz target: any bytes as a stored record. Reading never crashes, hangs or recurses without
// bound; what reads as a record writes back and reads again as the same record; the store
// keeps a damaged file aside and starts empty.
#include "platform/DirRecordStore.h"
#include "platform/Log.h"
#include "platform/RecordJson.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path folder() {
    static const std::filesystem::path dir = [] {
        platform::Log::instance().setSink([](std::string_view) {});
        auto d = std::filesystem::temp_directory_path() /
                 ("frosty-record-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d / "records");
        return d;
    }();
    static const bool cleaned = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        return true;
    }();
    (void)cleaned;
    return dir;
}

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto parsed = platform::RecordJson::parse(text);
    if (parsed) {
        check(parsed->is_object());
        auto written = platform::RecordJson::dump(*parsed);
        check(written.has_value());
        auto again = platform::RecordJson::parse(*written);
        check(again.has_value() && platform::RecordJson::dump(*again) == written);
        // Readers of hand-edited records never throw.
        platform::Record r("r", *parsed);
        for (const auto& key : r.keys()) {
            (void)r.valueOr<std::string>(key, "");
            (void)r.valueOr<int>(key, 0);
            (void)r.valueOr<double>(key, 0);
            (void)r.valueOr<bool>(key, false);
        }
    }
    // The same bytes as the file of a record.
    std::ofstream(folder() / "records/r.json", std::ios::binary | std::ios::trunc) << text;
    {
        platform::DirRecordStore store(folder());
        auto& record = store.record("r");
        check(parsed ? record.data() == *parsed : record.data().empty());
        record.set("seen", true);
        check(store.flush("r"));
    }
    platform::DirRecordStore store(folder());
    check(store.record("r").valueOr<bool>("seen", false));
    return 0;
}
