#pragma once

#include "platform/Record.h"

#include <string>

namespace platform {

// Local storage records by name. A record is read at its first use and stays in memory; flush
// writes it out. The reference stays valid for the store's life.
class RecordStore {
public:
    virtual ~RecordStore() = default;
    virtual Record& record(const std::string& name) = 0;
    // Writes the record if it changed since its last write; false when the write failed.
    virtual bool flush(const std::string& name) = 0;
    virtual void flushAll() = 0;
};

} // namespace platform
