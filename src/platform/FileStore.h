#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The three file places: the application storage directory, the documents directory and the
// user directory. Paths are relative to their place and never leave it: an absolute path, a
// ".." piece or a NUL is refused with a log line. Failures are never thrown.
class FileStore {
public:
    enum class Place { App, Documents, User };

    virtual ~FileStore() = default;

    virtual std::optional<std::string> read(Place place, std::string_view path) = 0;
    // Replaces the file atomically, creating missing folders.
    virtual bool write(Place place, std::string_view path, std::string_view bytes) = 0;
    virtual bool exists(Place place, std::string_view path) = 0;
    // Removes a file or a folder with everything in it; true when nothing is left there.
    virtual bool remove(Place place, std::string_view path) = 0;
    // Names in a folder ("" is the place itself), sorted; folders end in '/'.
    virtual std::vector<std::string> list(Place place, std::string_view folder) = 0;
    // Creates the file (opens it for writing and closes it): whether the place can be written.
    virtual bool probe(Place place, std::string_view path) = 0;

    // The length-prefixed text form. readText gives nothing for a missing, short or damaged
    // file; writeText refuses a text over 65,535 bytes with a log line and writes nothing.
    std::optional<std::string> readText(Place place, std::string_view path);
    bool writeText(Place place, std::string_view path, std::string_view text);
};

} // namespace platform
