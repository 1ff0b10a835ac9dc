/*
 * Maps class names to factories that build clips; adding a name again replaces its factory, and
 * each create() call runs the stored one.
 */
#include "reel/ClassRegistry.h"

#include "reel/Clip.h"

namespace reel {

void ClassRegistry::add(std::string className, Factory factory) {
    factories_[std::move(className)] = std::move(factory);
}

bool ClassRegistry::has(std::string_view className) const {
    return factories_.find(std::string(className)) != factories_.end();
}

std::shared_ptr<Clip> ClassRegistry::create(std::string_view className) const {
    auto it = factories_.find(std::string(className));
    return it == factories_.end() ? nullptr : it->second();
}

} // namespace reel
