#pragma once

#include <SDL.h>

#include <cstdint>

#include "objects/ActiveObject.h"

class AOJewel;
class AOSelectionCursor;

constexpr int kSelectedSlot = 64;     // objects[64]: the selected jewel or null
constexpr int kSwapTargetSlot = 65;   // objects[65]: the jewel being exchanged with it
constexpr int kFirstButtonSlot = 66;  // objects[66..71]: the six side buttons
constexpr int kButtonCount = 6;
constexpr int kObjectSlots = 72;
// The hint button first, then the panel from the top: the order of button updates and drawing.
constexpr int kButtonOrder[kButtonCount] = {70, 66, 67, 68, 69, 71};

// The play area: 64 jewels, the selection cursor, six side buttons, the tinted background,
// and the flags and counters of play. There is one, gameBoard.
class GameBoard {
public:
    GameBoard() = default;
    GameBoard(const GameBoard&) = delete;
    GameBoard& operator=(const GameBoard&) = delete;
    // The game keeps its board for the whole run; tests make and drop their own.
    ~GameBoard();

    int Init();
    int Update();
    bool OnMouseDown(std::int32_t x, std::int32_t y);
    bool OnMouseUp(std::int32_t x, std::int32_t y);
    bool OnMouseMove(std::int32_t x, std::int32_t y);
    int Draw();
    bool BuildBackground(std::uint32_t palette);

    std::uint32_t columns = 8;
    std::uint32_t rows = 8;
    const char* windowImage = "WindowBase";
    const char* jewelSheetImage = "JewelSpriteSheet";
    const char* tileSheetImage = "BackgroundTileSheet";
    ActiveObject* objects[kObjectSlots] = {};
    std::int32_t swapDirection = 0;  // 1 above, 2 below, 3 left, 4 right, seen from the selection
    AOSelectionCursor* cursor = nullptr;
    SDL_Surface* backgroundCopy = nullptr;
    SDL_Surface* backgroundSurface = nullptr;
    bool busy = false;
    bool swapping = false;
    bool paused = false;
    // Anything but 0 keeps the board dealt at start-up until the first settle counts it.
    std::int32_t availableMoves = -1;
    std::int32_t comboTotal = 0;
    bool freezePalette = false;
    bool hideJewels = false;

private:
    void StepExchange();  // one step of a running exchange of two jewels
    void EndExchange();
    void UpdateJewels();
    void Settle();  // the board has come to rest: count lines, play, recount moves
    void UpdateCursor();
    void ClickJewel(AOJewel* jewel, std::int32_t x, std::int32_t y);
};

extern GameBoard* gameBoard;

// What the board's update remembers between calls, one copy for the program.
struct BoardUpdateMemory {
    std::int32_t exchangeStep = 0;  // steps taken by the running exchange, 0..52
    bool wasBusy = false;           // some update since the last settle was busy
    bool cursorShown = false;       // the cursor has been shown for the current selection
};
extern BoardUpdateMemory boardUpdateMemory;

// The background's tint cycle.
struct TintTriple {
    float red;
    float green;
    float blue;
};
extern const TintTriple TintTable[6];
extern std::uint32_t tintCycleIndex;
void NextTint();
