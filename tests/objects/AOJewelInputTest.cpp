/*
 * Checks how a single jewel answers the pointer: a move starts a hover, a press toggles the
 * selection. The hover runs on the animation count, which draws advance, while only an update ends
 * it, so the order of Draw and Update calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include "objects/AOJewel.h"

namespace {
constexpr const char* kSheet = "JewelSpriteSheet";
}  // namespace

// Bounds of the jewel under test: (200, 16) to (252, 68).
TEST(AOJewelInput, HoverTakesTheLeftEdgeButAClickNeedsStrictlyInside) {
    struct Case {
        std::int32_t px;
        std::int32_t py;
        bool hovers;
        bool toggles;
    };
    // A hover needs 200 <= x < 252, a click 200 < x < 252; both need 16 < y < 68.
    const Case cases[] = {
        {200, 40, true, false},  // the left edge line: only the hover accepts it
        {200, 17, true, false},    {200, 67, true, false},  {201, 40, true, true},
        {251, 40, true, true},     {252, 40, false, false}, {199, 40, false, false},
        {230, 16, false, false},   {230, 17, true, true},   {230, 67, true, true},
        {230, 68, false, false},   {200, 16, false, false}, {251, 67, true, true},
        {-1000, 40, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.px) + ", " + std::to_string(c.py) + ")");
        AOJewel jewel(200, 16, 52, 52, kSheet);
        jewel.Init();
        // Any value but 1 would do: a hover that starts sets the count to 1, and a miss must leave
        // 17 in place.
        jewel.animFrame = 17;
        EXPECT_TRUE(jewel.OnMouseMove(c.px, c.py));
        EXPECT_EQ(jewel.hovering, c.hovers);
        EXPECT_EQ(jewel.animFrame, c.hovers ? 1 : 17);

        EXPECT_TRUE(jewel.OnMouseDown(c.px, c.py));
        EXPECT_EQ(jewel.IsSelected(), c.toggles);
        // A second press inside takes the selection back, and one outside never made it, so both
        // end unselected.
        EXPECT_TRUE(jewel.OnMouseDown(c.px, c.py));
        EXPECT_FALSE(jewel.IsSelected());

        EXPECT_TRUE(jewel.OnMouseUp(c.px, c.py));
        EXPECT_FALSE(jewel.IsSelected());
    }
}

TEST(AOJewelInput, HoverDoesNotRestartAndEndsAfterOneCycle) {
    AOJewel jewel(200, 16, 52, 52, kSheet);
    jewel.Init();
    jewel.OnMouseMove(220, 40);
    ASSERT_TRUE(jewel.hovering);
    ASSERT_EQ(jewel.animFrame, 1);

    // No screen is needed: a jewel without anything to draw on still counts its draws.
    for (int draw = 0; draw < 5; ++draw) jewel.Draw();
    ASSERT_EQ(jewel.animFrame, 6);
    jewel.OnMouseMove(221, 41);
    EXPECT_EQ(jewel.animFrame, 6) << "a second move over the jewel restarted the hover";
    jewel.Update();
    EXPECT_TRUE(jewel.hovering);

    // The count goes from 6 to 29, the last value before it wraps.
    for (int draw = 0; draw < 23; ++draw) jewel.Draw();
    ASSERT_EQ(jewel.animFrame, 29);
    jewel.Update();
    EXPECT_TRUE(jewel.hovering);
    jewel.Draw();
    ASSERT_EQ(jewel.animFrame, 0);
    EXPECT_TRUE(jewel.hovering) << "only an update ends the hover";

    // An update that finds the count at 0 ends the hover. That is why a hover has to start at 1:
    // from 0 it could end before it was ever drawn.
    jewel.Update();
    EXPECT_FALSE(jewel.hovering);
    jewel.Draw();
    EXPECT_EQ(jewel.animFrame, 0) << "a still jewel keeps its count";

    jewel.OnMouseMove(220, 40);
    EXPECT_TRUE(jewel.hovering);
    EXPECT_EQ(jewel.animFrame, 1);
}

TEST(AOJewelInput, SelectionKeepsTheAnimationCount) {
    AOJewel jewel(200, 16, 52, 52, kSheet);
    jewel.Init();
    jewel.animFrame = 12;
    jewel.OnMouseDown(230, 40);
    ASSERT_TRUE(jewel.IsSelected());
    EXPECT_EQ(jewel.animFrame, 12);
    // The draw of the selected jewel moves the count from 12 to 13; neither press touches it.
    jewel.Draw();
    jewel.OnMouseDown(230, 40);
    ASSERT_FALSE(jewel.IsSelected());
    EXPECT_EQ(jewel.animFrame, 13);
}
