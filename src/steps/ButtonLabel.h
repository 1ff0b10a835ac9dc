#pragma once

#include <string>

namespace reel {
class Container;
}

namespace steps {

// Writes a button's label: the text of `key` into the button's text child `txt`, upper case, at
// most three lines, centred where the field stands, through the root's text service. Without a root
// (fixtures) or a `txt` child it is skipped with a log line.
class ButtonLabel {
public:
    static void write(reel::Container& button, const std::string& key);
};

} // namespace steps
