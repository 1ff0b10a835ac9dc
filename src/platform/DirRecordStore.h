#pragma once

#include "platform/RecordStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace platform {

class Worker;

// Records as <data-dir>/records/<name>.json, written atomically. A record that cannot be read
// (no JSON object, past the size or depth cap of RecordJson, not a regular file) is logged,
// moved aside as <name>.json.bad (the copies before it become .bad.1, .bad.2) and starts empty. A
// name that is not a plain file name is refused with a log line: that record lives in memory only.
// Changed records are flushed when the store is destroyed.
class DirRecordStore : public RecordStore {
public:
    explicit DirRecordStore(std::filesystem::path dataDir);
    ~DirRecordStore() override;

    Record& record(const std::string& name) override;
    bool flush(const std::string& name) override;
    bool flushSoon(const std::string& name) override;
    // The pool that flushSoon writes on; without one it writes at once.
    void setWorker(Worker* worker) { worker_ = worker; }
    void flushAll() override;

    std::filesystem::path pathOf(const std::string& name) const;
    // Damaged copies kept of one record, the newest first.
    static constexpr int kAsideCopies = 3;
    // n = 0: <name>.json.bad, else <name>.json.bad.<n>.
    std::filesystem::path asidePath(const std::string& name, int n) const;

private:
    void keepAside(const std::string& name);

    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<Record>> records_;
    // Writes in flight from flushSoon: one at a time, and only the latest of a record's.
    struct Pending {
        std::mutex mutex;
        std::map<std::string, std::uint64_t> latest;
    };
    Worker* worker_ = nullptr;
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
    std::uint64_t nextWrite_ = 0;
};

} // namespace platform
