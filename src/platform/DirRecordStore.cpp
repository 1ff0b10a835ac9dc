#include "platform/DirRecordStore.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/SafePath.h"

namespace platform {

DirRecordStore::DirRecordStore(std::filesystem::path dataDir)
    : folder_(std::move(dataDir) / "records") {}

DirRecordStore::~DirRecordStore() {
    flushAll();
}

std::filesystem::path DirRecordStore::pathOf(const std::string& name) const {
    return folder_ / (name + ".json");
}

Record& DirRecordStore::record(const std::string& name) {
    auto it = records_.find(name);
    if (it != records_.end()) {
        return *it->second;
    }
    nlohmann::json data = nlohmann::json::object();
    if (!SafePath::isPlainName(name)) {
        Log::line("[Storage] record name refused, kept in memory only: \"", name, "\"");
    } else if (auto text = AtomicFile::read(pathOf(name))) {
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            Log::line("[Storage] record ", name, " is unreadable; kept aside, starting empty");
            std::error_code ec;
            auto aside = pathOf(name);
            aside += ".bad";
            std::filesystem::copy_file(pathOf(name), aside,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        } else {
            data = std::move(parsed);
        }
    }
    auto& slot = records_[name];
    slot = std::make_unique<Record>(name, std::move(data));
    return *slot;
}

bool DirRecordStore::flush(const std::string& name) {
    auto it = records_.find(name);
    if (it == records_.end() || !it->second->dirty()) {
        return true;
    }
    if (!SafePath::isPlainName(name)) {
        return false;
    }
    if (!AtomicFile::write(
            pathOf(name),
            it->second->data().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
        return false;
    }
    it->second->markClean();
    return true;
}

void DirRecordStore::flushAll() {
    for (auto& [name, rec] : records_) {
        flush(name);
    }
}

} // namespace platform
