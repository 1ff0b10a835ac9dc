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
    // Writes the record as it is now, off the game thread where the store can (the latest
    // of several such writes wins); a store without a worker writes it at once. False when the
    // record could not be taken for writing.
    virtual bool flushSoon(const std::string& name) { return flush(name); }
    virtual void flushAll() = 0;
};

} // namespace platform
