#pragma once

#include "reel/Clip.h"

#include <string>

namespace shell {

// A clip that stops on its frame 1 and writes one text there, through the game's text service:
// the key's text into its text child, with a line limit, centred on the field's place when setY,
// in a case mode. The panels of the leave and resume dialog and the button labels are these.
class TextPanel : public reel::Clip {
public:
    TextPanel(std::string child, std::string key, int lineLimit, std::string caseMode)
        : child_(std::move(child)), key_(std::move(key)), lineLimit_(lineLimit),
          caseMode_(std::move(caseMode)) {}

protected:
    void attached() override;

private:
    void write();

    std::string child_;
    std::string key_;
    int lineLimit_;
    std::string caseMode_;
};

} // namespace shell
