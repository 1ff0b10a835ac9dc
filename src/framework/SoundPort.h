#pragma once

#include <string>

namespace framework {

// How the framework reaches the game's sound controller (the sound toggle and sound spans).
// The game installs its controller once at start.
class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual bool soundOn() const = 0;
    virtual void setSoundOn(bool on) = 0;
    // Plays a library sound; loops −1 is endless.
    virtual void playEffect(const std::string& name, int loops) = 0;
    virtual void stopEffect(const std::string& name) = 0;

    static void install(SoundPort* port);
    static SoundPort* installed();
};

} // namespace framework
