#pragma once

#include "platform/Log.h"

#include <string>
#include <string_view>
#include <vector>

// Collects the debug log's lines while alive and restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture() {
        previous_ = platform::Log::instance().setSink(
            [this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() { platform::Log::instance().setSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    int count(std::string_view part) const {
        int n = 0;
        for (const auto& l : lines_) {
            n += l.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    void clear() { lines_.clear(); }
    // Every line, one after another, for failure messages.
    std::string all() const {
        std::string out;
        for (const auto& l : lines_) {
            out += l + "\n";
        }
        return out;
    }

private:
    platform::Log::Sink previous_;
    std::vector<std::string> lines_;
};
