// Plays the real game headless for a number of passes with a fixed script of clicks and keys,
// then ends as a closed window does. Used to run the game against damaged resources and under
// valgrind, where a real display and real time would only slow things down.
#include <cstdlib>

#include "algorithm/AlgorithmHelper.h"
#include "app/Application.h"
#include "desktop/RuntimeDirectory.h"
#include "tests/support/GameInput.h"

namespace {
// What the script does at a pass: start play, then click cells and their right neighbours,
// and now and then pause, resume and rebuild the background.
void Script(int pass) {
    constexpr int kStart = 5;
    constexpr int kClickEvery = 40;  // passes: long enough for most exchanges to finish
    if (pass == kStart) PushClick(320, 240);
    if (pass > kStart && pass % kClickEvery == 0) {
        const int column = (pass / kClickEvery) % (kBoardColumns - 1);
        const int row = (pass / kClickEvery / 7) % kBoardRows;
        const int x = HomeX(column) + kCellSize / 2;
        const int y = HomeY(row) + kCellSize / 2;
        PushClick(x, y);
        PushClick(x + kCellSize, y);
    }
    if (pass % 250 == 100) PushKey(SDLK_p);
    if (pass % 250 == 110) PushKey(SDLK_p);
    if (pass % 300 == 150) PushKey(SDLK_n);
    if (pass % 90 == 45) PushClick(91, 341);  // the hint button
}
}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::atoi(argv[1]) : 500;
    UseSessionRuntimeDirectory();  // as the desktop game does before its sound starts
    Init();
    for (int pass = 0; pass < passes; ++pass) {
        Script(pass);
        if (!RunPassWork()) break;
    }
    return 0;
}
