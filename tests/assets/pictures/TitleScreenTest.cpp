#include <gtest/gtest.h>

#include "tests/assets/pictures/PictureTestSupport.h"

namespace {
class TitleScreenTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(title, nullptr); }
    const Picture title = LoadResource("titlescreen6.jpg");
};

// The game writes green "CLICK HERE TO PLAY!" at (215, 380), underlined on row 409, and grey
// "Version 1.xx" at (480, 200); both need a dark, calm ground.
TEST_F(TitleScreenTest, InvitationAndVersionSitOnDarkGround) {
    EXPECT_LT(MeanLuminance(title.get(), 215, 380, 213, 32), 30.0);
    EXPECT_LT(MeanLuminance(title.get(), 480, 200, 110, 28), 60.0);
}

TEST_F(TitleScreenTest, TheNameStandsOutBrightAboveThem) {
    EXPECT_GT(MeanLuminance(title.get(), 100, 70, 440, 90), 90.0);
}
}  // namespace
