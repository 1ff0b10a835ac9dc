#pragma once

#include "reel/Container.h"

#include <memory>
#include <string>
#include <vector>

// The reference scene of the renderer's tests and benchmarks, 1280 × 768: a background, 64
// pieces of SVG art (some moving, some rotating, some scaling, one glowing), ten text fields
// in several scripts, and a masked group with an erasing stroke.
class BusyScene {
public:
    explicit BusyScene(const std::string& artDir);

    const std::shared_ptr<reel::Container>& root() const { return root_; }
    // Moves the animated items to where they are at tick `t`.
    void update(int t);
    const std::vector<std::shared_ptr<reel::DisplayObject>>& items() const { return items_; }

private:
    std::shared_ptr<reel::Container> root_;
    std::vector<std::shared_ptr<reel::DisplayObject>> items_;
    std::vector<reel::Point> home_;
};
