#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace reel {

class Clip;

// Binds class names of the clip library to C++ classes:
//   registry.add<HomeScene>("HomeScene");
// A symbol whose class is not registered becomes a plain Clip.
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Clip>()>;

    template <typename T> void add(std::string className) {
        add(std::move(className), [] { return std::make_shared<T>(); });
    }
    void add(std::string className, Factory factory);
    bool has(std::string_view className) const;
    // A new object of the class, or nullptr when none is registered.
    std::shared_ptr<Clip> create(std::string_view className) const;

private:
    std::unordered_map<std::string, Factory> factories_;
};

} // namespace reel
