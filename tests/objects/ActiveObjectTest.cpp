/*
 * Pins down what the jewel, button and cursor share as active objects: position, hit rectangle,
 * flags and type name. The rectangle follows each move but keeps its built size while a dying
 * jewel shrinks, and a hit must fall strictly inside it. Moves are traced with a jewel that
 * records each SetPosition call before passing it to the base.
 */
#include <gtest/gtest.h>

#include <vector>

#include "objects/AOButton.h"
#include "objects/AOJewel.h"
#include "objects/AOSelectionCursor.h"
#include "objects/ActiveObject.h"

namespace {
constexpr const char* kSheet = "JewelSpriteSheet";

// Used inside EXPECT_TRUE, where ordinary lookup finds it; EXPECT_EQ compares from within gtest's
// own namespace and would not see an operator declared here.
bool operator==(const Bounds& a, const Bounds& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Records every position it is given, to show which moves pass through SetPosition.
class PositionRecordingJewel : public AOJewel {
public:
    PositionRecordingJewel() : AOJewel(200, 16, 52, 52, kSheet) {}
    bool SetPosition(std::int32_t newX, std::int32_t newY) override {
        positions.push_back({newX, newY});
        // The base must still store the position, because the next MoveBy starts from it.
        return AOJewel::SetPosition(newX, newY);
    }
    struct Position {
        std::int32_t x;
        std::int32_t y;
    };
    std::vector<Position> positions;
};
}  // namespace

TEST(ActiveObject, BoundsFollowTheObjectWhenItMoves) {
    AOJewel jewel(200, 16, 52, 52, kSheet);
    EXPECT_TRUE(jewel.GetBounds() == (Bounds{200, 16, 252, 68}));

    // No clamping at the screen edge: 16 - 416 = -400, and the bottom is -400 + 52 = -348.
    EXPECT_TRUE(jewel.MoveBy(0, -416));
    EXPECT_EQ(jewel.GetY(), -400);
    EXPECT_TRUE(jewel.GetBounds() == (Bounds{200, -400, 252, -348}));

    EXPECT_TRUE(jewel.SetPosition(-5000, 9000));
    EXPECT_TRUE(jewel.GetBounds() == (Bounds{-5000, 9000, -4948, 9052}));
}

TEST(ActiveObject, MoveByPassesThroughSetPosition) {
    PositionRecordingJewel jewel;
    jewel.MoveBy(3, -7);
    jewel.MoveBy(-3, 7);
    ASSERT_EQ(jewel.positions.size(), 2u);
    EXPECT_EQ(jewel.positions[0].x, 203);
    EXPECT_EQ(jewel.positions[0].y, 9);
    EXPECT_EQ(jewel.positions[1].x, 200);
    EXPECT_EQ(jewel.positions[1].y, 16);
}

TEST(ActiveObject, ShrinkingDoesNotShrinkTheHitRectangle) {
    AOJewel jewel(356, 276, 52, 52, kSheet);
    jewel.Init();
    jewel.dying = true;
    for (int update = 0; update < 21; ++update) jewel.Update();
    // Proves that the jewel did shrink, by 42 pixels over 21 updates; otherwise the check of the
    // rectangle below would pass without testing anything.
    ASSERT_EQ(jewel.GetWidth(), 10);
    ASSERT_EQ(jewel.GetHeight(), 10);
    EXPECT_TRUE(jewel.GetBounds() == (Bounds{356, 276, 408, 328}));
}

TEST(ActiveObject, FreshObjectsHaveEveryFlagClear) {
    AOJewel jewel(200, 16, 52, 52, kSheet);
    AOButton button(20, 404, 156, 40, "", "", "Quit-Pushed", "", 4);
    AOSelectionCursor cursor(0, 0, 52, 52, "SelectionCursor");
    // Read through the base class straight after construction, with no Init, so the constructors
    // alone must clear the flags.
    for (const ActiveObject* object : std::vector<const ActiveObject*>{&jewel, &button, &cursor}) {
        SCOPED_TRACE(object->GetTypeName());
        EXPECT_FALSE(object->IsActive());
        EXPECT_FALSE(object->IsSelected());
        EXPECT_FALSE(object->IsVisible());
    }
    EXPECT_STREQ(jewel.GetTypeName(), "AOJewel");
    EXPECT_STREQ(button.GetTypeName(), "AOButton");
    EXPECT_STREQ(cursor.GetTypeName(), "AOSelectionCursor");
}

TEST(ActiveObject, HitsOnlyStrictlyInside) {
    const Bounds cell{200, 16, 252, 68};
    struct Case {
        std::int32_t px;
        std::int32_t py;
        bool hit;
    };
    // Each edge is tried with the other coordinate well inside, then the corners. For x, 200 and
    // 252 miss while 201 and 251 hit.
    const Case cases[] = {
        {200, 40, false}, {201, 40, true}, {252, 40, false}, {251, 40, true},
        {230, 16, false}, {230, 17, true}, {230, 68, false}, {230, 67, true},
        {200, 16, false}, {201, 17, true}, {251, 67, true},  {252, 68, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrictlyInside(cell, c.px, c.py), c.hit) << "(" << c.px << ", " << c.py << ")";
    }
}
