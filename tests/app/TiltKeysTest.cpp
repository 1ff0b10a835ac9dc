#include "app/TiltKeys.h"

#include "link/TiltMC.h"

#include <gtest/gtest.h>

// The window's arrow keys must tilt the way the tilt component reads: the right arrow
// completes a right tilt and never a left one.
TEST(TiltKeysTest, ArrowKeysTiltTheWayTheTiltComponentReadsThem) {
    struct Case {
        const char* key;
        const char* completes;
        const char* never;
    };
    for (const Case& c :
         {Case{"right", "right_30", "left_30"}, Case{"left", "left_30", "right_30"}}) {
        auto r = app::TiltKeys::reading(c.key);
        ASSERT_TRUE(r) << c.key;
        auto rotation = links::TiltMC::rotationOf(r->x, r->y, r->z);
        ASSERT_TRUE(rotation) << c.key;
        EXPECT_TRUE(links::TiltMC::triggers(*links::TiltMC::angleOf(c.completes), *rotation))
            << c.key;
        EXPECT_FALSE(links::TiltMC::triggers(*links::TiltMC::angleOf(c.never), *rotation)) << c.key;
    }
    EXPECT_FALSE(app::TiltKeys::reading("s"));
}
