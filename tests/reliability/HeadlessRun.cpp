// Plays the real game headless for a number of passes with a fixed script of clicks and keys,
// then ends as a closed window does. Used to run the game against damaged resources and under
// valgrind, where a real display and real time would only slow things down.
#include <cstdlib>

#include "algorithm/AlgorithmHelper.h"
#include "app/Application.h"

namespace {
void Push(Uint8 type, int x, int y) {
    SDL_Event event = {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

void Click(int x, int y) {
    Push(SDL_MOUSEBUTTONDOWN, x, y);
    Push(SDL_MOUSEBUTTONUP, x, y);
}

void PushKey(SDLKey key) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// What the script does at a pass: start play, then click cells and their right neighbours,
// and now and then pause, resume and rebuild the background.
void Script(int pass) {
    constexpr int kStart = 5;
    constexpr int kClickEvery = 40;  // passes: long enough for most exchanges to finish
    if (pass == kStart) Click(320, 240);
    if (pass > kStart && pass % kClickEvery == 0) {
        const int column = (pass / kClickEvery) % (kBoardColumns - 1);
        const int row = (pass / kClickEvery / 7) % kBoardRows;
        const int x = HomeX(column) + kCellSize / 2;
        const int y = HomeY(row) + kCellSize / 2;
        Click(x, y);
        Click(x + kCellSize, y);
    }
    if (pass % 250 == 100) PushKey(SDLK_p);
    if (pass % 250 == 110) PushKey(SDLK_p);
    if (pass % 300 == 150) PushKey(SDLK_n);
    if (pass % 90 == 45) Click(91, 341);  // the hint button
}
}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::atoi(argv[1]) : 500;
    Init();
    for (int pass = 0; pass < passes; ++pass) {
        Script(pass);
        if (!RunPassWork()) break;
    }
    return 0;
}
