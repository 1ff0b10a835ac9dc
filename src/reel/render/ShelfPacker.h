#pragma once

#include <optional>
#include <vector>

namespace reel::render {

// Places rectangles in a fixed area in rows (shelves) and takes them back: a shelf is as tall as
// the first rectangle that opened it and takes rectangles up to a quarter shorter; space given
// back is reused by later rectangles of the shelf, and empty shelves at the bottom are closed.
class ShelfPacker {
public:
    struct Slot {
        int x = 0, y = 0, w = 0, h = 0;
    };

    ShelfPacker(int width, int height);

    // A free place for a w x h rectangle, or nothing when there is no room.
    std::optional<Slot> insert(int w, int h);
    // Gives back a slot returned by insert.
    void release(const Slot& slot);
    bool empty() const { return used_ == 0; }

private:
    struct Span {
        int x, w;
    };
    struct Shelf {
        int y, h;
        int end = 0; // first x never given out
        std::vector<Span> free;
    };

    int width_, height_;
    int top_ = 0; // first y below every shelf
    int used_ = 0;
    std::vector<Shelf> shelves_;
};

} // namespace reel::render
