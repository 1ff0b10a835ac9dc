#include "platform/Log.h"

#include <cstdio>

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
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(mutex_);
    std::swap(sink, sink_);
    return sink;
}

void Log::write(std::string_view line) {
    Sink sink;
    {
        std::lock_guard lock(mutex_);
        if (file_ != nullptr) {
            std::fwrite(line.data(), 1, line.size(), file_);
            std::fputc('\n', file_);
            std::fflush(file_);
        }
        if (echo_) {
            std::fwrite(line.data(), 1, line.size(), stderr);
            std::fputc('\n', stderr);
        }
        sink = sink_;
    }
    if (sink) {
        sink(line);
    }
}

} // namespace platform
