#pragma once

#include "privacy/PropertyTable.h"
#include "privacy/elements/IPopupEnterFramable.h"
#include "reel/Clip.h"

#include <string>

namespace reel {
class Event;
}

namespace privacy::elements {

// The invisible holder of scripts (prefix "ctrl") and the base of every element kind:
// `clicked` turns true at the first press and stays; `onStart` runs when assigned; `onPress`
// runs at every press; `onEf` runs at every tick of the interpreter.
class PubEf : public reel::Clip, public IPopupEnterFramable, public privacy::Scriptable {
public:
    PubEf();
    ~PubEf() override;

    void dispose() override;
    const std::string& onEf() const override { return onEf_; }
    const privacy::PropertyTable& propertyTable() const override;
    static const privacy::PropertyTable& table();

    bool clicked = false;
    std::string onPress;
    std::string onEfScript() const { return onEf_; }
    void setOnEf(std::string s) { onEf_ = std::move(s); }
    void setOnStart(const std::string& script);

protected:
    // Runs a script of this element through the interpreter.
    void run(const std::string& script);
    bool disposed() const { return disposed_; }

private:
    void pressed(reel::Event& e);

    std::string onEf_;
    bool disposed_ = false;
};

} // namespace privacy::elements
