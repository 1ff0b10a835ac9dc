/*
 * Gives elements their script hooks and passes the script texts to the interpreter. A pointer
 * press arrives at pressed(), which sets the flag and runs onPress. The onEf text is only stored
 * here, for the interpreter to fetch through onEf().
 */
#include "privacy/elements/PubEf.h"

#include "privacy/CtrlEU.h"
#include "reel/PointerEvent.h"

namespace privacy::elements {

using privacy::PropertyTable;
using privacy::Value;

PubEf::PubEf() {
    stop();
    addEventListener(reel::PointerEvent::DOWN, reel::Listener::of(this, &PubEf::pressed));
}

PubEf::~PubEf() {
    // Covers an element destroyed without dispose(), since the listener holds a pointer to this
    // object.
    removeEventListener(reel::PointerEvent::DOWN, reel::Listener::of(this, &PubEf::pressed));
}

void PubEf::dispose() {
    disposed_ = true;
    removeEventListener(reel::PointerEvent::DOWN, reel::Listener::of(this, &PubEf::pressed));
}

void PubEf::pressed(reel::Event&) {
    // Set before the script runs, so onPress already reads `clicked` as true.
    clicked = true;
    if (!onPress.empty()) {
        run(onPress);
    }
}

void PubEf::setOnStart(const std::string& script) {
    run(script);
}

void PubEf::run(const std::string& script) {
    // Without an interpreter the script is dropped, not queued.
    if (auto* ctrl = privacy::CtrlEU::INS()) {
        ctrl->parseCmdList(script);
    }
}

const PropertyTable& PubEf::propertyTable() const {
    return table();
}

const PropertyTable& PubEf::table() {
    using T = PropertyTable::Type;
    static const PropertyTable t = [] {
        PropertyTable p;
        p.add<PubEf>(
            "clicked", T::Bool, [](PubEf& e) { return Value(e.clicked); },
            [](PubEf& e, const Value& v) { e.clicked = v.asBool(); });
        // The text is run at once and not kept, so it has no getter, and the script sees only
        // properties assigned before it.
        p.add<PubEf>("onStart", T::Text, {},
                     [](PubEf& e, const Value& v) { e.setOnStart(v.asText()); });
        p.add<PubEf>(
            "onPress", T::Text, [](PubEf& e) { return Value(e.onPress); },
            [](PubEf& e, const Value& v) { e.onPress = v.asText(); });
        p.add<PubEf>(
            "onEf", T::Text, [](PubEf& e) { return Value(e.onEf()); },
            [](PubEf& e, const Value& v) { e.setOnEf(v.asText()); });
        return p;
    }();
    return t;
}

} // namespace privacy::elements
