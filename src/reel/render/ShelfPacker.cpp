/*
 * Packs rectangles row by row: insert picks a shelf for the height, then an x inside it, and
 * release undoes this, using the slot's y to find the shelf and its x to find the place. Each
 * shelf hands out space from its end and keeps what came back left of the end as spans sorted by
 * x. Both methods rely on that order, and on no span touching the end.
 */
#include "reel/render/ShelfPacker.h"

#include <algorithm>

namespace reel::render {

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {}

std::optional<ShelfPacker::Slot> ShelfPacker::insert(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) {
        return std::nullopt;
    }
    // The lowest shelf that fits without wasting more than a quarter of its height.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        // Heights are integers: a rectangle 20 high takes shelves from 20 to 27 high (20 + 5 + 2).
        // On equal heights the earlier shelf stays chosen.
        if (s.h < h || s.h > h + h / 4 + 2 || (best != nullptr && s.h >= best->h)) {
            continue;
        }
        bool room = s.end + w <= width_ || std::any_of(s.free.begin(), s.free.end(),
                                                       [&](const Span& f) { return f.w >= w; });
        if (room) {
            best = &s;
        }
    }
    if (best == nullptr) {
        if (top_ + h > height_) {
            return std::nullopt;
        }
        shelves_.push_back({top_, h, 0, {}});
        top_ += h;
        best = &shelves_.back();
    }
    Slot slot{0, best->y, w, h};
    auto span =
        std::find_if(best->free.begin(), best->free.end(), [&](const Span& f) { return f.w >= w; });
    // Returned space goes first, so the end moves only when no span is wide enough. Cutting from
    // the span's left keeps the list sorted.
    if (span != best->free.end()) {
        slot.x = span->x;
        span->x += w;
        span->w -= w;
        if (span->w == 0) {
            best->free.erase(span);
        }
    } else {
        slot.x = best->end;
        best->end += w;
    }
    ++used_;
    return slot;
}

void ShelfPacker::release(const Slot& slot) {
    auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                              [&](const Shelf& s) { return s.y == slot.y; });
    if (shelf == shelves_.end()) {
        return;
    }
    --used_;
    auto& free = shelf->free;
    auto at = std::lower_bound(free.begin(), free.end(), slot.x,
                               [](const Span& f, int x) { return f.x < x; });
    at = free.insert(at, {slot.x, slot.w});
    // Joins neighbouring spans.
    if (at + 1 != free.end() && at->x + at->w == (at + 1)->x) {
        at->w += (at + 1)->w;
        free.erase(at + 1);
    }
    if (at != free.begin() && (at - 1)->x + (at - 1)->w == at->x) {
        (at - 1)->w += at->w;
        at = free.erase(at) - 1;
    }
    // With three slots 10 wide, releasing the first leaves span 0-10, the third moves the end from
    // 30 to 20, and the second joins into 0-20 and moves the end to 0.
    if (at->x + at->w == shelf->end) {
        shelf->end = at->x;
        free.erase(at);
    }
    // Only the lowest shelves can close, because top_ is a single edge; an empty shelf above a
    // used one keeps its height.
    while (!shelves_.empty() && shelves_.back().end == 0) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

} // namespace reel::render
