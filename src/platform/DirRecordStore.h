#pragma once

#include "platform/RecordStore.h"

#include <filesystem>
#include <map>
#include <memory>

namespace platform {

// Records as <data-dir>/records/<name>.json, written atomically. An unparsable record is kept
// aside as <name>.json.bad, logged, and starts empty. A name that is not a plain file name is
// refused with a log line: that record lives in memory only. Changed records are flushed when
// the store is destroyed.
class DirRecordStore : public RecordStore {
public:
    explicit DirRecordStore(std::filesystem::path dataDir);
    ~DirRecordStore() override;

    Record& record(const std::string& name) override;
    bool flush(const std::string& name) override;
    void flushAll() override;

    std::filesystem::path pathOf(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::map<std::string, std::unique_ptr<Record>> records_;
};

} // namespace platform
