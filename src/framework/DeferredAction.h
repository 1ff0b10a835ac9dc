#pragma once

#include <functional>

namespace framework {

// A function with its arguments bound, made in one place and run later:
//   DeferredAction end([this, clip] { finish(clip); });
class DeferredAction {
public:
    DeferredAction() = default;
    explicit DeferredAction(std::function<void()> fn) : fn_(std::move(fn)) {}

    void run() const {
        if (fn_) {
            auto fn = fn_; // the action may release itself
            fn();
        }
    }
    void release() { fn_ = nullptr; }
    explicit operator bool() const { return static_cast<bool>(fn_); }

private:
    std::function<void()> fn_;
};

} // namespace framework
