#include "platform/Log.h"

#include <cstdio>
#include <unistd.h>

namespace platform {

Log& Log::instance() {
    static Log log;
    return log;
}

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void Log::setEcho(bool toStderr) {
    std::lock_guard lock(mutex_);
    echo_ = toStderr;
    // A stream of its own on the console: a library that mutes stderr for a while (the sound
    // system's probing) mutes only its own lines.
    if (toStderr && echoFile_ == nullptr) {
        int fd = ::dup(STDERR_FILENO);
        echoFile_ = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
        if (echoFile_ == nullptr && fd >= 0) {
            ::close(fd);
        }
    }
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(mutex_);
    std::swap(sink, sink_);
    return sink;
}

std::string Log::oneLine(std::string_view text) {
    auto control = [&text](std::size_t i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20) {
            return c != '\t';
        }
        // DEL, and the C1 controls U+0080 to U+009F in their UTF-8 form.
        return c == 0x7F || (c == 0xC2 && i + 1 < text.size() &&
                             static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                             static_cast<unsigned char>(text[i + 1]) <= 0x9F);
    };
    std::string out;
    out.reserve(text.size());
    static const char* const hex = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!control(i)) {
            out += text[i];
            continue;
        }
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2) {
            c = static_cast<unsigned char>(text[++i]);
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

void Log::write(std::string_view raw) {
    const std::string line = oneLine(raw);
    Sink sink;
    {
        std::lock_guard lock(mutex_);
        if (file_ != nullptr) {
            std::fwrite(line.data(), 1, line.size(), file_);
            std::fputc('\n', file_);
            std::fflush(file_);
        }
        if (echo_) {
            std::FILE* out = echoFile_ != nullptr ? echoFile_ : stderr;
            std::fwrite(line.data(), 1, line.size(), out);
            std::fputc('\n', out);
            std::fflush(out);
        }
        sink = sink_;
    }
    if (sink) {
        sink(line);
    }
}

} // namespace platform
