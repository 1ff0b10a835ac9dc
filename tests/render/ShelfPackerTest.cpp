/*
 * Checks a rectangle packer against a plain model: a grid with one cell per unit of area stores
 * the step that took it, so an overlap shows up as a cell already owned. The first test mixes
 * random inserts and releases and then gives everything back. The second takes fixed sizes through
 * refusal, a full area and the reuse of freed space.
 */
#include "reel/render/ShelfPacker.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using reel::render::ShelfPacker;

// Random places and releases: every slot lies in the area and no two live slots overlap.
TEST(ShelfPacker, SlotsStayInsideAndApart) {
    constexpr int kSide = 64;
    ShelfPacker packer(kSide, kSide);
    std::vector<int> owner(kSide * kSide, -1);
    std::vector<ShelfPacker::Slot> live;
    // The fixed seed repeats the same sequence on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    int placed = 0;
    for (int step = 0; step < 4000; ++step) {
        if (!live.empty() && random() % 3 == 0) {
            std::size_t i = random() % live.size();
            const auto& s = live[i];
            for (int y = s.y; y < s.y + s.h; ++y) {
                for (int x = s.x; x < s.x + s.w; ++x) {
                    owner[y * kSide + x] = -1;
                }
            }
            // The reference s points into live, so the slot has to be released before erase shifts
            // the elements.
            packer.release(s);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        int w = 1 + static_cast<int>(random() % 12), h = 1 + static_cast<int>(random() % 12);
        auto slot = packer.insert(w, h);
        if (!slot) {
            continue;
        }
        ++placed;
        ASSERT_EQ(slot->w, w);
        ASSERT_EQ(slot->h, h);
        ASSERT_GE(slot->x, 0);
        ASSERT_GE(slot->y, 0);
        ASSERT_LE(slot->x + w, kSide);
        ASSERT_LE(slot->y + h, kSide);
        for (int y = slot->y; y < slot->y + h; ++y) {
            for (int x = slot->x; x < slot->x + w; ++x) {
                ASSERT_EQ(owner[y * kSide + x], -1) << "overlap at " << x << "," << y;
                owner[y * kSide + x] = step;
            }
        }
        live.push_back(*slot);
    }
    // A packer that refused nearly everything would pass the overlap checks; about two thirds of
    // the 4000 steps try an insert, so 1000 is a modest floor.
    EXPECT_GT(placed, 1000);
    for (const auto& s : live) {
        packer.release(s);
    }
    EXPECT_TRUE(packer.empty());
    // Everything given back: the whole area is free again.
    EXPECT_TRUE(packer.insert(kSide, kSide));
}

TEST(ShelfPacker, RefusesWhatDoesNotFitAndReusesFreedSpace) {
    ShelfPacker packer(100, 50);
    EXPECT_FALSE(packer.insert(101, 10));
    EXPECT_FALSE(packer.insert(10, 51));
    EXPECT_FALSE(packer.insert(0, 10));
    auto a = packer.insert(60, 50);
    // 60 + 40 uses the whole width of 100 at full height, so not even a 1 by 1 slot is left.
    auto b = packer.insert(40, 50);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(packer.insert(1, 1)); // full
    packer.release(*a);
    auto c = packer.insert(30, 45);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->x, 0);
    EXPECT_EQ(c->y, 0);
    EXPECT_FALSE(packer.empty());
}

} // namespace
