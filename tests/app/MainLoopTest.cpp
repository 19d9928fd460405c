/*
 * Runs single passes of the game loop and checks what they do to global state and to the captured
 * log. A test typically queues SDL input or moves the pointer, calls RunPass, and then reads
 * AppState, gameBoard, the tint globals or the returned text. MainLoopTest starts the game once
 * and its tests share it, so the screen, board flags and tint carry over from one test to the
 * next; several tests set such state before they send input.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Application.h"
#include "board/GameBoard.h"
#include "objects/AOButton.h"
#include "render/SDLRenderer.h"
#include "tests/support/GameInput.h"
#include "tests/support/TestSupport.h"

namespace {

// A false result from RunPassWork means the loop should end, so this helper fails the test in that
// case. A test that expects the end has to call RunPassWork itself.
std::string RunPass() {
    return CaptureLog([] { EXPECT_TRUE(RunPassWork()); });
}

// The whole game, started once per test process on the dummy drivers.
class MainLoopTest : public testing::Test {
protected:
    void SetUp() override {
        // A function-local static is initialised on the first SetUp only, so later tests in the
        // process skip Init and reuse the running game.
        static const bool started = [] {
            CaptureLog([] { Init(); });
            return true;
        }();
        ASSERT_TRUE(started);
        // Empties the SDL queue so that events left by start-up or by an earlier test cannot reach
        // the pass under test.
        CaptureLog([] {
            for (SDL_Event event; SDL_PollEvent(&event);) {
            }
        });
    }
};

struct PacingCase {
    Uint32 now, lastPass;
    bool waits;
};

TEST(PacingTest, WaitsUntilTwelveMillisecondsHavePassedEvenAcrossTheWrap) {
    // The limit is exclusive: 111 - 100 = 11 still waits, 112 - 100 = 12 does not. Across the wrap
    // the unsigned difference still holds: 3 - 0xFFFFFFF8 is 11 and 4 - 0xFFFFFFF8 is 12, so the
    // last two cases expect the same answers.
    for (const PacingCase c :
         {PacingCase{100, 100, true}, PacingCase{111, 100, true}, PacingCase{112, 100, false},
          PacingCase{500, 100, false}, PacingCase{3, 0xFFFFFFF8u, true},
          PacingCase{4, 0xFFFFFFF8u, false}}) {
        EXPECT_EQ(PassTimeRemains(c.now, c.lastPass), c.waits) << c.now << " after " << c.lastPass;
    }
}

TEST_F(MainLoopTest, VolumeFollowsKeyboardFocusOncePerChange) {
    // Begins from the focused state and drops that log, so the lines checked below don't depend on
    // what an earlier test left.
    CaptureLog([] { ApplyFocusVolume(SDL_APPINPUTFOCUS); });
    std::string log;
    // Five states give three lines: the first 0 mutes, the second 0 repeats it silently, focus
    // restores 0.8, added mouse focus leaves the keyboard bit unchanged, and the last 0 mutes
    // again.
    for (const Uint8 state : {0, 0, SDL_APPINPUTFOCUS, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS, 0}) {
        log += CaptureLog([state] { ApplyFocusVolume(state); });
    }
    EXPECT_EQ(log,
              "SDLAudio::SetGlobalVolume(0.0)\n"
              "SDLAudio::SetGlobalVolume(0.8)\n"
              "SDLAudio::SetGlobalVolume(0.0)\n");
}

class TitleReleaseTest : public MainLoopTest, public testing::WithParamInterface<Uint8> {};

TEST_P(TitleReleaseTest, PressDoesNothingAndAnyReleaseStartsPlay) {
    AppState = Title;
    PushMouseButton(SDL_MOUSEBUTTONDOWN, GetParam(), 300, 100);
    const std::string pressLog = RunPass();
    EXPECT_EQ(AppState, Title);
    EXPECT_EQ(gameBoard->objects[kSelectedSlot], nullptr);
    EXPECT_EQ(pressLog.find("PlaySound"), std::string::npos);

    PushMouseButton(SDL_MOUSEBUTTONUP, GetParam(), 300, 100);
    const std::string releaseLog = RunPass();
    EXPECT_EQ(AppState, Playing);
    // One search for both lines joined also requires that the music change comes directly before
    // the sound.
    const auto music = releaseLog.find("SDLAudio::SetMusic(Music3)\nSDLAudio::PlaySound(Go)\n");
    EXPECT_NE(music, std::string::npos) << releaseLog;
}

INSTANTIATE_TEST_SUITE_P(Buttons, TitleReleaseTest,
                         testing::Values(SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_WHEELUP),
                         [](const testing::TestParamInfo<Uint8>& info) -> std::string {
                             switch (info.param) {
                                 case SDL_BUTTON_LEFT:
                                     return "Left";
                                 case SDL_BUTTON_RIGHT:
                                     return "Right";
                                 // SDL 1.2 reports wheel steps as button presses and releases, so
                                 // the wheel counts as a button here.
                                 case SDL_BUTTON_WHEELUP:
                                     return "WheelUp";
                                 default:
                                     return "Button" + std::to_string(info.param);
                             }
                         });

TEST_F(MainLoopTest, DebugKeysActOnTheBoardOnTheTitleScreen) {
    AppState = Title;
    struct Toggle {
        SDLKey key;
        bool GameBoard::*flag;
    };
    for (const Toggle t :
         {Toggle{SDLK_p, &GameBoard::paused}, Toggle{SDLK_h, &GameBoard::hideJewels},
          Toggle{SDLK_b, &GameBoard::freezePalette}}) {
        // The flag is compared with its earlier value, not with false, because the board is
        // shared. The second press of the key puts it back for the tests that follow.
        const bool was = gameBoard->*t.flag;
        PushKey(t.key);
        RunPass();
        EXPECT_NE(gameBoard->*t.flag, was) << SDL_GetKeyName(t.key);
        PushKey(t.key);
        RunPass();
        EXPECT_EQ(gameBoard->*t.flag, was) << SDL_GetKeyName(t.key);
    }
}

TEST_F(MainLoopTest, CountAndResetKeysWriteTheirFrames) {
    PushKey(SDLK_c);
    const std::string count = RunPass();
    // Searching backwards from position 0 can match only at the start, so this checks that the log
    // begins with the text.
    EXPECT_EQ(count.rfind("\n\n\nAlgorithmHelper::CountAvailableMoves\n", 0), 0u) << count;
    EXPECT_NE(count.find("\n\n\n\n\n"), std::string::npos);  // the closing blank lines

    PushKey(SDLK_r);
    const std::string reset = RunPass();
    EXPECT_NE(reset.find("\nReset!!\n\nAlgorithmHelper::GenerateNewBoard\n\n"), std::string::npos)
        << reset;
}

TEST_F(MainLoopTest, BackgroundKeysStepTheTintUnlessFrozen) {
    gameBoard->freezePalette = false;
    const std::uint32_t before = tintCycleIndex;
    PushKey(SDLK_n);
    RunPass();
    // The index steps through 1 to 6: 3 goes to 4, 6 wraps to 1, and a starting 0 also goes to 1.
    EXPECT_EQ(tintCycleIndex, before % 6 + 1);
    gameBoard->freezePalette = true;
    const TintFactors frozen = tintFactors;
    PushKey(SDLK_m);
    RunPass();
    EXPECT_EQ(tintFactors.red, frozen.red);
    // Still the value reached by the first key, so the frozen pass moved neither the tint nor the
    // index.
    EXPECT_EQ(tintCycleIndex, before % 6 + 1);
    gameBoard->freezePalette = false;
}

TEST_F(MainLoopTest, BoardHearsThePointerEveryPassWhilePlaying) {
    AppState = Playing;
    SDL_WarpMouse(90, 340);  // over the hint button
    RunPass();
    EXPECT_TRUE(pointerOverButton);
    // Cleared by hand, so it can only become true again if the pass reports the resting pointer to
    // the board anew.
    pointerOverButton = false;
    RunPass();  // no motion event this time
    EXPECT_TRUE(pointerOverButton);
    SDL_WarpMouse(10, 10);
    RunPass();
    EXPECT_FALSE(pointerOverButton);
}

TEST_F(MainLoopTest, CloseRequestEndsTheLoop) {
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    bool open = true;
    CaptureLog([&] { open = RunPassWork(); });
    EXPECT_FALSE(open);
}

}  // namespace
