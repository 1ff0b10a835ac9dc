#pragma once

#include <memory>
#include <string>
#include <vector>

namespace reel {
class Clip;
class Container;
} // namespace reel

namespace steps {

class ElasticBtnHelps;

// Small clip utilities of the scenes and steps.
class Tool {
public:
    // Stops the clip and every direct child that is a clip.
    static void stopAlls(reel::Clip& clip);
    static void stopTip(reel::Clip& clip);
    // A bar drawn as frames: frame int(current / max * iniWidth).
    static void on_scale_Change(reel::Clip& clip, double current, double max,
                                double iniWidth = 100);
    // A new list of hover effects: each named child of the container that exists gets its
    // children cut off from the pointer and the elastic hover effect.
    static void setEff(reel::Container& container, const std::vector<std::string>& names);
    // Disposes every effect of the list and empties it.
    static void removeEff();
    // Empties the list, element by element from the front.
    template <typename T> static void removeArr(std::vector<T>& list) {
        while (!list.empty()) {
            list.erase(list.begin());
        }
    }

private:
    static std::vector<std::unique_ptr<ElasticBtnHelps>>& effects();
};

} // namespace steps
