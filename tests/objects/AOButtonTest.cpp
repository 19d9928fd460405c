/*
 * Checks a button on its own: which action a click logs, which pixels count as a hit, how hover
 * follows the pointer, and which image is drawn. A press inside the bounds leads OnMouseDown to
 * the virtual OnClick, which logs a line chosen by the button's id. Hover is kept per button,
 * while pointerOverButton is shared by them, so the hover test resets it by hand. The drawing
 * tests register small one-colour images and read pixels back to see which image was chosen.
 */
#include <gtest/gtest.h>

#include <string>

#include "objects/AOButton.h"
#include "tests/objects/SyntheticImages.h"
#include "tests/support/TestSupport.h"

namespace {
// The quit button of the panel: (20, 404) to (176, 444).
AOButton QuitButton() {
    // The image names come in the order plain, hover, pushed, selected, followed by the id that
    // picks the action.
    return AOButton(20, 404, 156, 40, "", "", "Quit-Pushed", "", 4);
}
}  // namespace

TEST(AOButtonClick, EachButtonNamesItsAction) {
    struct Case {
        std::int32_t buttonId;
        const char* line;
    };
    const Case cases[] = {
        {0, "New Game! TODO!\n"},
        {1, "Begin Normal Game! TODO!\n"},
        {2, "Begin Timed Game! TODO!\n"},
        {3, "Options Dialog! Todo!\n"},
        {4, "Quit Dialog! Todo!\n"},
        {5, "Show Hint now! TODO!\n"},
        {6, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        AOButton button(20, 144, 156, 41, "", "", "", "", c.buttonId);
        // Starts as true, so the false expected below can only come from OnClick, which returns it
        // even for an id without an action.
        bool result = true;
        EXPECT_EQ(CaptureLog([&] { result = button.OnClick(); }), c.line)
            << "button " << c.buttonId;
        EXPECT_FALSE(result);
    }
}

TEST(AOButtonClick, OnlyAClickStrictlyInsideCounts) {
    struct Case {
        std::int32_t px;
        std::int32_t py;
        bool clicks;
    };
    // All four edge lines are outside: a click needs 20 < x < 176 and 404 < y < 444, so x 21 and
    // 175 still hit while 20 and 176 miss.
    const Case cases[] = {
        {20, 420, false}, {21, 420, true},   {176, 420, false}, {175, 420, true}, {100, 404, false},
        {100, 405, true}, {100, 444, false}, {100, 443, true},  {20, 404, false}, {0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("(" + std::to_string(c.px) + ", " + std::to_string(c.py) + ")");
        AOButton button = QuitButton();
        bool result = false;
        const std::string log = CaptureLog([&] { result = button.OnMouseDown(c.px, c.py); });
        EXPECT_EQ(log, c.clicks ? "Quit Dialog! Todo!\n" : "");
        // False means that the button took the press, true that the press missed it.
        EXPECT_EQ(result, !c.clicks);
        // The click is complete on the press itself: no pushed, hovered or selected state remains
        // for a release to undo.
        EXPECT_FALSE(button.pushed);
        EXPECT_FALSE(button.hovered);
        EXPECT_FALSE(button.IsSelected());
        EXPECT_TRUE(button.OnMouseUp(c.px, c.py));
    }
}

// A click that a derived button answers shows OnClick is reached through the virtual call.
TEST(AOButtonClick, AClickGoesThroughTheVirtualOnClick) {
    class CountingButton : public AOButton {
    public:
        // With id 4 the base OnClick would log the quit line, so the empty log below shows that
        // only the override ran.
        CountingButton() : AOButton(20, 404, 156, 40, "", "", "", "", 4) {}
        bool OnClick() override {
            ++clicks;
            return false;
        }
        int clicks = 0;
    };
    CountingButton button;
    EXPECT_EQ(CaptureLog([&] { EXPECT_FALSE(button.OnMouseDown(100, 420)); }), "");
    EXPECT_EQ(button.clicks, 1);
}

TEST(AOButtonHover, FollowsThePointerAndOnlyEverRaisesTheSharedFlag) {
    AOButton button = QuitButton();
    // The flag outlives a single button, so it is lowered first in case an earlier test left it
    // raised.
    pointerOverButton = false;

    EXPECT_TRUE(button.OnMouseMove(20, 420));  // on the left edge line: outside
    EXPECT_FALSE(button.hovered);
    EXPECT_FALSE(pointerOverButton);

    EXPECT_TRUE(button.OnMouseMove(21, 420));
    EXPECT_TRUE(button.hovered);
    EXPECT_TRUE(pointerOverButton);

    EXPECT_TRUE(button.OnMouseMove(300, 420));
    EXPECT_FALSE(button.hovered);
    EXPECT_TRUE(pointerOverButton) << "a button must leave the flag for the board to clear";

    // Lowered here in the board's place, to show that a move on the bottom edge line, y 444, does
    // not raise it again.
    pointerOverButton = false;
    button.OnMouseMove(100, 444);
    EXPECT_FALSE(button.hovered);
    EXPECT_FALSE(pointerOverButton);
}

namespace {
// Smaller than the 52 x 72 button drawn below, so the pixel checks can tell an image shown at its
// own size from one stretched to the button.
constexpr int kImageSize = 8;  // pixels
constexpr Uint32 kPushedRgb = 0xA01010;
constexpr Uint32 kSelectedRgb = 0x10A010;
constexpr Uint32 kHoverRgb = 0x1010A0;
constexpr Uint32 kPlainRgb = 0xA0A010;
// Black, the colour of a cleared screen. It differs from the four image colours, so a missing
// picture cannot pass for a drawn one.
constexpr Uint32 kNothing = 0x000000;

class AOButtonDraw : public testing::Test {
protected:
    void SetUp() override {
        StartHeadlessRenderer();
        RegisterSolidImage("TestPushed", kImageSize, kImageSize, kPushedRgb);
        RegisterSolidImage("TestSelected", kImageSize, kImageSize, kSelectedRgb);
        RegisterSolidImage("TestHover", kImageSize, kImageSize, kHoverRgb);
        RegisterSolidImage("TestPlain", kImageSize, kImageSize, kPlainRgb);
        ClearScreen();
    }
};
}  // namespace

TEST_F(AOButtonDraw, TheFirstStateThatHoldsChoosesTheImage) {
    struct Case {
        const char* name;
        const char* plain;
        const char* hover;
        const char* pushedImage;
        const char* selectedImage;
        bool pushed;
        bool selected;
        bool hovered;
        bool visible;
        Uint32 shown;
    };
    const char* const p = "TestPlain";
    const char* const h = "TestHover";
    const char* const u = "TestPushed";
    const char* const s = "TestSelected";
    // The order of choice is pushed, selected, hovered, visible. The first state that holds
    // settles it even when its image name is empty, null or not loaded: nothing is drawn then, and
    // no later state's image steps in.
    const Case cases[] = {
        {"pushed", p, h, u, s, true, true, true, true, kPushedRgb},
        {"selected", p, h, u, s, false, true, true, true, kSelectedRgb},
        {"hovered", p, h, u, s, false, false, true, true, kHoverRgb},
        {"visible", p, h, u, s, false, false, false, true, kPlainRgb},
        {"no state", p, h, u, s, false, false, false, false, kNothing},
        {"pushed without image", p, h, "", s, true, true, true, true, kNothing},
        {"selected without image", p, h, u, nullptr, false, true, true, true, kNothing},
        {"hovered without image", p, "", u, s, false, false, true, true, kNothing},
        {"hovered, image not loaded", p, "TestMissing", u, s, false, false, true, true, kNothing},
        {"visible without image", "", h, u, s, false, false, false, true, kNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScreen();
        AOButton button(65, 305, 52, 72, c.plain, c.hover, c.pushedImage, c.selectedImage, 5);
        button.pushed = c.pushed;
        button.SetSelected(c.selected);
        button.hovered = c.hovered;
        button.SetVisible(c.visible);
        EXPECT_EQ(button.Draw(), 0);
        EXPECT_EQ(ScreenRgb(65, 305), c.shown);
        // The image must cover x 65 to 72 and y 305 to 312. The next two checks look at x 64 and x
        // 73, just beside it.
        EXPECT_EQ(ScreenRgb(65 + kImageSize - 1, 305 + kImageSize - 1), c.shown);
        EXPECT_EQ(ScreenRgb(64, 305), kNothing);
        EXPECT_EQ(ScreenRgb(65 + kImageSize, 305), kNothing);
    }
}

TEST_F(AOButtonDraw, TheHintPictureShowsOnlyWhileThePointerIsOverIt) {
    AOButton hint(65, 305, 52, 72, "", "TestHover", "", "", 5);
    hint.Draw();
    EXPECT_EQ(ScreenRgb(65, 305), kNothing);

    hint.OnMouseMove(90, 340);
    hint.Draw();
    EXPECT_EQ(ScreenRgb(65, 305), kHoverRgb);
    EXPECT_EQ(ScreenRgb(72, 312), kHoverRgb);

    // Wipes the hover picture drawn before, which would otherwise still be on the screen when the
    // pointer has left.
    ClearScreen();
    hint.OnMouseMove(300, 340);
    hint.Draw();
    EXPECT_EQ(ScreenRgb(65, 305), kNothing);
}
