/*
 * Lets a random player loose on the real game and checks the board after every pass. Each pass
 * first queues the player's events, then RunPassWork runs the game, then BoardInvariants inspects
 * the result. A still board gets the stricter rest checks, and at intervals the player pauses so
 * that the board must settle by itself. The first problem ends the loop, and the counts at the end
 * prove that play took place.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "algorithm/AlgorithmHelper.h"
#include "app/Application.h"
#include "board/GameBoard.h"
#include "tests/reliability/BoardInvariants.h"
#include "tests/support/GameInput.h"
#include "tests/support/QuietStdout.h"
#include "tests/support/TestSupport.h"

namespace {

// Passes of the soak; GLINTROW_SOAK_PASSES asks for a longer (or shorter) run.
int SoakPasses() {
    constexpr int kDefaultPasses = 100000;
    const char* asked = std::getenv("GLINTROW_SOAK_PASSES");
    // Text that is not a number makes atoi return 0, which means no passes at all.
    return asked != nullptr ? std::atoi(asked) : kDefaultPasses;
}

// A player who does anything at any moment: clicks on cells and their neighbours, buttons,
// edges and outside the board, releases, moves, debug keys, storms of events, focus flapping.
class RandomPlayer {
public:
    // The seed fixes the whole sequence of actions, so a failure can be replayed with the same
    // build and number of passes.
    explicit RandomPlayer(unsigned seed) : random(seed) {}

    void Act() {
        // Each branch gets the distance to the limit before it, in thousandths: 60 for a cell
        // click, 90 - 60 = 30 for a random press, 1 for a storm. Rolls from 180 up do nothing,
        // which leaves the board time to finish its moves.
        const int roll = Uniform(0, 999);
        if (roll < 60) {
            ClickCellThenNeighbour();
        } else if (roll < 90) {
            Press(Uniform(0, 639), Uniform(0, 479));
        } else if (roll < 110) {
            Release(Uniform(0, 639), Uniform(0, 479));
        } else if (roll < 160) {
            Motion(Uniform(0, 639), Uniform(0, 479));
        } else if (roll < 166) {
            PressKey(kDebugKeys[Uniform(0, 4)]);  // b, h, n, m, c
        } else if (roll < 168) {
            PressKey(SDLK_p);
        } else if (roll < 169) {
            PressKey(SDLK_r);
        } else if (roll < 171) {
            // Uniform includes both ends, and SDLK_LAST is a count and not a key, hence the - 1.
            PressKey(static_cast<SDLKey>(Uniform(SDLK_FIRST, SDLK_LAST - 1)));
        } else if (roll < 172) {
            Storm();
        } else if (roll < 180) {
            // Covers every combination of the three low bits.
            ApplyFocusVolume(static_cast<Uint8>(Uniform(0, 7)));
        }
    }

    // Thousands of events in one pass, at the extremes of the coordinates.
    void Storm() {
        for (int i = 0; i < 2000; ++i) {
            // 65535 is the largest value a Uint16 holds, far beyond the screen.
            const Uint16 x = Uniform(0, 1) ? 0 : 65535;
            const Uint16 y = Uniform(0, 1) ? 0 : 65535;
            switch (Uniform(0, 3)) {
                case 0:
                    Press(x, y);
                    break;
                case 1:
                    Release(x, y);
                    break;
                case 2:
                    Motion(x, y);
                    break;
                default:
                    PressKey(SDLK_x);
                    break;
            }
        }
    }

private:
    static constexpr SDLKey kDebugKeys[] = {SDLK_b, SDLK_h, SDLK_n, SDLK_m, SDLK_c};

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    void ClickCellThenNeighbour() {
        const int column = Uniform(0, kBoardColumns - 1);
        const int row = Uniform(0, kBoardRows - 1);
        static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        const int* step = kSteps[Uniform(0, 3)];
        // Starts at 1 because a point on a cell's edge is not a hit. The neighbour gets the same
        // offset within its own cell; from column 0, a step to the left aims outside the board on
        // purpose.
        const int x = HomeX(column) + Uniform(1, kCellSize - 1);
        const int y = HomeY(row) + Uniform(1, kCellSize - 1);
        Press(x, y);
        Release(x, y);
        Press(x + step[0] * kCellSize, y + step[1] * kCellSize);
    }

    void Press(int x, int y) { PushMouseButton(SDL_MOUSEBUTTONDOWN, AnyButton(), x, y); }
    void Release(int x, int y) { PushMouseButton(SDL_MOUSEBUTTONUP, AnyButton(), x, y); }
    void Motion(int x, int y) { PushMotion(x, y); }
    void PressKey(SDLKey key) { PushKey(key); }
    // SDL numbers the wheel directions as buttons after the three real ones, so wheel turns are
    // included.
    Uint8 AnyButton() { return static_cast<Uint8>(Uniform(SDL_BUTTON_LEFT, SDL_BUTTON_WHEELDOWN)); }

    std::mt19937 random;
};

class SoakTest : public testing::Test {
protected:
    void SetUp() override {
        CaptureLog([] { Init(); });
        // Only after Init is there a board whose jewels can be remembered.
        invariants = new BoardInvariants(*gameBoard);
    }
    void TearDown() override { delete invariants; }

    // Left alone and unpaused, the board must come to rest within a bounded number of passes.
    std::string SettleUndisturbed() {
        constexpr int kMostPassesToRest = 3000;
        // The player may have left the game paused, and a paused board might never come to rest.
        gameBoard->paused = false;
        for (int pass = 0; pass < kMostPassesToRest; ++pass) {
            if (!RunPassWork()) return "the loop ended";
            if (invariants->AtRest()) return invariants->CheckRest();
        }
        return "the board did not come to rest";
    }

    BoardInvariants* invariants = nullptr;
};

TEST_F(SoakTest, ARandomPlayerNeverBreaksTheBoard) {
    const int passes = SoakPasses();
    constexpr int kRestEvery = 5000;  // passes between undisturbed settles
    RandomPlayer player(20261217);
    std::string problem;
    int pass = 0;
    int exchanges = 0;  // the soak must really play, not only click at a busy board
    int lineSettles = 0;
    {
        QuietStdout quiet;  // the checks below write nothing to the log
        AppState = Title;
        for (; pass < passes && problem.empty(); ++pass) {
            player.Act();
            // Taken before the pass, so that an exchange lasting many passes counts once, when
            // swapping turns from false to true.
            const bool wasSwapping = gameBoard->swapping;
            const std::int32_t combo = gameBoard->comboTotal;
            if (!RunPassWork()) problem = "the loop ended";
            exchanges += gameBoard->swapping && !wasSwapping;
            // Counts passes in which the total grew, not by how much.
            lineSettles += gameBoard->comboTotal > combo;
            if (problem.empty()) problem = invariants->CheckJewels();
            if (problem.empty() && invariants->AtRest()) problem = invariants->CheckRest();
            // First true at pass 4999, so the default run settles 20 times. The passes spent
            // settling are not added to pass.
            if (problem.empty() && pass % kRestEvery == kRestEvery - 1)
                problem = SettleUndisturbed();
        }
    }
    // The loop adds one to pass before it stops, so a problem in the very first pass reads as
    // "after pass 1".
    EXPECT_EQ(problem, "") << "after pass " << pass;
    EXPECT_EQ(AppState, Playing);
    // The limits grow with the run: 100000 passes need more than 100 exchanges and more than 10
    // settles with lines.
    EXPECT_GT(exchanges, passes / 1000);
    EXPECT_GT(lineSettles, passes / 10000);
    std::printf("%d passes, %d exchanges, %d settles with lines\n", pass, exchanges, lineSettles);
}

}  // namespace
