/*
 * Builds the play area and takes it down again. Init fills the 64 cells with jewels, deals their
 * types, makes the background, then adds the cursor and the side buttons. All of them share the
 * objects array with two slots that only point at jewels already on the board, so the destructor
 * has to tell owned slots from borrowed ones.
 */
#include "board/GameBoard.h"

#include <cstdio>

#include "algorithm/AlgorithmHelper.h"
#include "objects/AOButton.h"
#include "objects/AOJewel.h"
#include "objects/AOSelectionCursor.h"
#include "render/SDLRenderer.h"

GameBoard* gameBoard = nullptr;

namespace {
constexpr int kBackgroundSize = 512;  // pixels: one square of margin around the 8 x 8 board
constexpr int kSurfaceDepth = 32;     // bits per pixel
constexpr std::uint32_t kFirstPalette = 1;

constexpr ImageFile kButtonImages[] = {
    {"Hint-Hover", "Resources\\over1-hint1.png"},
    {"NewGame-Pushed", "Resources\\over2-newgame-pushed1.png"},
    {"Normal-Pushed", "Resources\\over3-normal-pushed1.png"},
    {"Timed-Pushed", "Resources\\over4-timetrial-pushed1.png"},
    {"Options-Pushed", "Resources\\over5-options-pushed1.png"},
    {"Quit-Pushed", "Resources\\over6-quit-pushed1.png"},
    {"Normal-Selected", "Resources\\over7-normal-selected1.png"},
    {"Timed-Selected", "Resources\\over8-timetrial-selected1.png"},
};

struct ButtonLayout {
    std::int32_t x, y, width, height;
    const char* hoverImage;
    const char* pushedImage;
    const char* selectedImage;
    std::int32_t buttonId;
};

// In objects[] order from slot 66: new game, normal, timed, options, hint, quit.
constexpr ButtonLayout kButtons[kButtonCount] = {
    {20, 144, 156, 41, "", "NewGame-Pushed", "", 0},
    {20, 188, 78, 31, "", "Normal-Pushed", "Normal-Selected", 1},
    {96, 188, 78, 31, "", "Timed-Pushed", "Timed-Selected", 2},
    {20, 244, 156, 41, "", "Options-Pushed", "", 3},
    {65, 305, 52, 72, "Hint-Hover", "", "", 5},
    {20, 404, 156, 40, "", "Quit-Pushed", "", 4},
};

SDL_Surface* NewSurface(int width, int height) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, kSurfaceDepth, 0, 0, 0, 0);
}
}  // namespace

// Slots 64 and 65 are skipped because they refer to jewels that the first loop has already
// deleted; deleting through them would free a jewel twice. The background is freed once, since
// after Init backgroundCopy is the same surface.
GameBoard::~GameBoard() {
    for (int i = 0; i < kJewelCount; ++i) delete objects[i];
    for (int i = kFirstButtonSlot; i < kObjectSlots; ++i) delete objects[i];
    delete cursor;
    SDL_FreeSurface(backgroundSurface);
}

int GameBoard::Init() {
    std::printf("GameBoard::Init()\n");
    for (std::uint32_t row = 0; row < rows; ++row) {
        for (std::uint32_t column = 0; column < columns; ++column) {
            auto* jewel =
                new AOJewel(HomeX(column), HomeY(row), kCellSize, kCellSize, jewelSheetImage);
            jewel->Init();
            objects[CellIndex(column, row)] = jewel;
        }
    }
    // The deal works on the objects array, so it waits until every cell holds a jewel.
    AlgorithmHelper::DealNewBoard(objects);

    backgroundCopy = NewSurface(kBackgroundSize, kBackgroundSize);
    backgroundSurface = NewSurface(kBackgroundSize, kBackgroundSize);
    // The surface must exist before this call paints into it. Palette 1 picks the first tile pair,
    // and the call also uses up one step of the tint cycle.
    BuildBackground(kFirstPalette);
    // The first surface made for the copy is dropped here and never used again.
    SDL_FreeSurface(backgroundCopy);
    // From here both pointers name one surface: painting through either shows in both, and only
    // one may be freed.
    backgroundCopy = backgroundSurface;

    cursor = new AOSelectionCursor(0, 0, kCellSize, kCellSize, "SelectionCursor");
    cursor->Init();
    objects[kSelectedSlot] = nullptr;

    for (const ImageFile& image : kButtonImages) {
        SDLRenderer::Instance().AddImage(image.name, image.file);
    }
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonLayout& b = kButtons[i];
        // A button's slot and its id are separate numbers: i = 4 puts the hint button in slot 70
        // with id 5, while quit sits in slot 71 with id 4.
        objects[kFirstButtonSlot + i] = new AOButton(b.x, b.y, b.width, b.height, "", b.hoverImage,
                                                     b.pushedImage, b.selectedImage, b.buttonId);
    }
    return 0;
}
