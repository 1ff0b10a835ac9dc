/*
 * Checks that two points with the same coordinates compare equal.
 */
#include <gtest/gtest.h>

#include "reel/Point.h"

TEST(Point, Equality) { EXPECT_EQ((reel::Point{1, 2}), (reel::Point{1, 2})); }
