#include "platform/DirRecordStore.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/RecordJson.h"
#include "platform/SafePath.h"
#include "platform/Worker.h"

namespace platform {

DirRecordStore::DirRecordStore(std::filesystem::path dataDir)
    : folder_(std::move(dataDir) / "records") {}

DirRecordStore::~DirRecordStore() {
    flushAll();
}

std::filesystem::path DirRecordStore::pathOf(const std::string& name) const {
    return folder_ / (name + ".json");
}

std::filesystem::path DirRecordStore::asidePath(const std::string& name, int n) const {
    auto p = pathOf(name);
    p += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
    return p;
}

void DirRecordStore::keepAside(const std::string& name) {
    // The newest damaged copy is <name>.json.bad, older ones .bad.1 up to the oldest kept;
    // only names are moved, so a link under one of them is moved or removed, never followed.
    std::error_code ec;
    std::filesystem::remove_all(asidePath(name, kAsideCopies - 1), ec);
    for (int n = kAsideCopies - 1; n > 0; --n) {
        std::filesystem::rename(asidePath(name, n - 1), asidePath(name, n), ec);
    }
    std::filesystem::rename(pathOf(name), asidePath(name, 0), ec);
    if (ec) {
        Log::line("[Storage] record ", name, " could not be kept aside: ", ec.message());
    }
}

Record& DirRecordStore::record(const std::string& name) {
    auto it = records_.find(name);
    if (it != records_.end()) {
        return *it->second;
    }
    nlohmann::json data = nlohmann::json::object();
    if (!SafePath::isPlainName(name)) {
        Log::line("[Storage] record name refused, kept in memory only: \"", name, "\"");
    } else {
        std::string why;
        auto error = AtomicFile::ReadError::None;
        auto text = AtomicFile::read(pathOf(name), RecordJson::kMaxBytes, &error);
        std::optional<nlohmann::json> parsed;
        if (text) {
            parsed = RecordJson::parse(*text, &why);
        } else if (error == AtomicFile::ReadError::NotRegular) {
            why = "not a regular file";
        } else if (error == AtomicFile::ReadError::TooLarge) {
            why = "over the cap of " + std::to_string(RecordJson::kMaxBytes) + " bytes";
        } else if (error == AtomicFile::ReadError::Unreadable) {
            why = "cannot be read";
        }
        if (parsed) {
            data = std::move(*parsed);
        } else if (!why.empty()) {
            Log::line("[Storage] record ", name, " is unreadable (", why, "); kept aside as ",
                      asidePath(name, 0).filename().string(), ", starting empty");
            keepAside(name);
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
    std::string why;
    auto text = RecordJson::dump(it->second->data(), &why);
    if (!text) {
        Log::line("[Storage] record ", name, " is not written: ", why);
        return false;
    }
    {
        // After any write flushSoon has queued: a newer state is never overwritten by an older.
        std::lock_guard<std::mutex> lock(pending_->mutex);
        pending_->latest[name] = ++nextWrite_;
        if (!AtomicFile::write(pathOf(name), *text)) {
            return false;
        }
    }
    it->second->markClean();
    return true;
}

bool DirRecordStore::flushSoon(const std::string& name) {
    auto it = records_.find(name);
    if (worker_ == nullptr || it == records_.end() || !it->second->dirty() ||
        !SafePath::isPlainName(name)) {
        return flush(name);
    }
    std::string why;
    auto text = RecordJson::dump(it->second->data(), &why);
    if (!text) {
        Log::line("[Storage] record ", name, " is not written: ", why);
        return false;
    }
    it->second->markClean();
    std::uint64_t write = ++nextWrite_;
    {
        std::lock_guard<std::mutex> lock(pending_->mutex);
        pending_->latest[name] = write;
    }
    worker_->submit(
        [pending = pending_, name, write, path = pathOf(name), text = std::move(*text)] {
            std::lock_guard<std::mutex> lock(pending->mutex);
            if (pending->latest[name] == write && !AtomicFile::write(path, text)) {
                Log::line("[Storage] record ", name, " could not be written");
            }
        });
    return true;
}

void DirRecordStore::flushAll() {
    for (auto& [name, rec] : records_) {
        flush(name);
    }
}

} // namespace platform
