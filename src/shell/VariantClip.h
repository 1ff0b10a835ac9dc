#pragma once

#include "reel/Clip.h"

#include <string>

namespace shell {

// A clip with one frame per variant of an earlier choice: on its frame 1 it goes to and stops at
// the frame that the choice's DataVo key names (brought into the clip's frames, with a log line,
// when out of range; frame 1 when nothing is stored).
class VariantClip : public reel::Clip {
public:
    explicit VariantClip(std::string key) : key_(std::move(key)) {}
    const std::string& key() const { return key_; }

protected:
    void attached() override;
    // The key to show on this frame 1; empty: stay on frame 1.
    virtual std::string keyNow() const { return key_; }

private:
    std::string key_;
};

} // namespace shell
