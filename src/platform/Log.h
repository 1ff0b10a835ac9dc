#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

namespace platform {

// The debug log: one line per entry, to a file (--log), to stderr when asked, and to an
// optional sink that tests use to read what was written. The runtime's one process-wide
// service; safe to call from any thread. Entries carry outside text (a server's description,
// a file name), so control characters are escaped: no entry can break into a second line or
// steer a terminal.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    static Log& instance();

    bool openFile(const std::string& path);
    void setEcho(bool toStderr);
    // Installs a sink and returns the previous one.
    Sink setSink(Sink sink);

    void write(std::string_view line);
    // The text with its control characters but tab escaped: "\n", "\r", else "\xNN" (the C1
    // controls by their code point).
    static std::string oneLine(std::string_view text);

    template <typename... Parts> static void line(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        instance().write(out.str());
    }

private:
    Log() = default;
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool echo_ = false;
    std::FILE* echoFile_ = nullptr; // a duplicate of stderr, taken when echo is first asked
    Sink sink_;
};

} // namespace platform
