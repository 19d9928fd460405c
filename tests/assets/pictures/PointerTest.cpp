#include <gtest/gtest.h>

#include <string>

#include "tests/assets/pictures/PictureTestSupport.h"

namespace {
// The game draws its pointer 26 pixels left of and 28 pixels above the mouse.
constexpr int kHotX = 26;
constexpr int kHotY = 28;
constexpr int kReach = 3;  // pixels the dark edge may reach beyond the hot spot

class PointerTest : public testing::TestWithParam<const char*> {};

TEST_P(PointerTest, HotSpotIsSolidAndNothingLiesAboveIt) {
    const Picture pointer = LoadResource(GetParam());
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(PixelAt(pointer.get(), kHotX, kHotY).alpha, 255);
    EXPECT_EQ(CountVisible(pointer.get(), 0, 0, pointer->w, kHotY - kReach), 0);
}

INSTANTIATE_TEST_SUITE_P(Pointers, PointerTest, testing::Values("cursor1.tga", "pointer2.tga"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             const std::string file = info.param;
                             return file.substr(0, file.find('.'));
                         });

TEST(ArrowTest, TipIsTheLeftmostPoint) {
    const Picture arrow = LoadResource("cursor1.tga");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(CountVisible(arrow.get(), 0, 0, kHotX - kReach, arrow->h), 0);
}
}  // namespace
