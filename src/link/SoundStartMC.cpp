#include "link/SoundStartMC.h"

#include "link/StringUtil.h"
#include "platform/Log.h"
#include "steps/MusicController.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace links {

void SoundStartMC::placed() {
    std::string_view n = name();
    if (!n.starts_with("sound_") && !n.starts_with("mc_")) {
        return;
    }
    std::vector<std::string_view> parts;
    while (true) {
        auto cut = n.find('_');
        parts.push_back(n.substr(0, cut));
        if (cut == std::string_view::npos) {
            break;
        }
        n.remove_prefix(cut + 1);
    }
    std::string sound(parts[1]);
    // A count that is no number reads 0, which the controller plays once; counts beyond its
    // range are capped (they would read as endless).
    std::uint32_t count = parts.size() >= 3 ? StringUtil::toUint(parts[2]) : 1;
    platform::Log::line("loop:", count);
    count = std::min<std::uint32_t>(count, 0x7fffffffu);
    if (sound.empty()) {
        platform::Log::line("[SoundStartMC] ", name(), " names no sound");
        return;
    }
    steps::MusicController::getInstance().playSound(sound, static_cast<int>(count));
}

} // namespace links
