#pragma once

#include <string>
#include <vector>

namespace reel {

class Library;

// Reads the clip library's JSON files into a Library and checks them: malformed JSON, unknown
// fields, duplicate keys and labels, overlapping spans, frames out of range, dangling symbol,
// art or mask references, and symbols that contain themselves. Every error names the file and
// the place; nothing is added to the library unless the whole load is clean.
class LibraryLoader {
public:
    struct Result {
        bool ok() const { return errors.empty(); }
        std::vector<std::string> errors;
        int symbols = 0;
        int art = 0;
    };

    // Every *.json of `libraryDir`, with art from `artDir` (NAME.svg; empty: no art).
    static Result loadDirectory(Library& library, const std::string& libraryDir,
                                const std::string& artDir);
    // One file's text (for tests and tools); art references are checked against `artDir`.
    static Result loadText(Library& library, const std::string& fileName, const std::string& text,
                           const std::string& artDir = {});
};

} // namespace reel
