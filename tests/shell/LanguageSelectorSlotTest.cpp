/*
 * Follows one language combo box as it moves between two slots on the stage. The box comes from
 * the localization service behind the root's text(), and a slot holds it once it has been placed
 * and a tick has run.
 */
#include "localization/LanguageSelectorSlot.h"

#include "GameFixture.h"
#include "localization/Localization.h"
#include "localization/McComboBox.h"

namespace shell::test {
namespace {

// The designers' slot takes the root text service's selector; a slot shown later takes it over.
TEST_F(GameFixture, ASelectorSlotShowsTheRootsSelectorAndALaterSlotTakesItOver) {
    GameMain* root = startRoot();
    // text() hands out the general service type, and the combo box is reached only through the
    // concrete one.
    auto* loc = dynamic_cast<localization::Localization*>(&root->text());
    ASSERT_TRUE(loc);
    auto first = library.create("LanguageSelectorSlot");
    auto second = library.create("LanguageSelectorSlot");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->childByName("rt")) << "the designer's stand-in, before it shows";
    stage->addChild(first);
    tick();
    auto combo = loc->mcComboBox();
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->parent(), first.get());
    EXPECT_FALSE(first->childByName("rt")) << "the stand-ins give way";
    EXPECT_EQ(first->numChildren(), 1u);
    ASSERT_TRUE(combo->art());
    EXPECT_EQ(combo->rows().size(), 27u);

    stage->addChild(second);
    tick();
    // The same box has moved, not a second one made, which is why the first slot ends with no
    // children.
    EXPECT_EQ(combo->parent(), second.get());
    EXPECT_EQ(first->numChildren(), 0u);
}

} // namespace
} // namespace shell::test
