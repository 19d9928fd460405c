/*
 * Paints the play area from back to front onto the renderer's screen, so each layer covers the
 * ones before it. The background comes first and the window image last; between them go either the
 * pause text or the jewels, cursor and buttons, never both.
 */
#include "algorithm/AlgorithmHelper.h"
#include "board/GameBoard.h"
#include "objects/AOSelectionCursor.h"
#include "render/BlitSurface.h"
#include "render/SDLRenderer.h"

namespace {
constexpr Uint32 kWhite = 0xFFFFFFFF;
// The background has one square of margin above and left of the board.
constexpr Sint16 kBackgroundX = kBoardLeft - kCellSize;
constexpr Sint16 kBackgroundY = kBoardTop - kCellSize;

void Blit(SDL_Surface* source, SDL_Surface* screen, Sint16 x, Sint16 y) {
    // A missing image leaves its layer out and the rest of the frame is still drawn.
    if (source == nullptr || screen == nullptr) return;
    SDL_Rect where = {x, y, 0, 0};
    BlitSurface(source, nullptr, screen, &where);
}
}  // namespace

int GameBoard::Draw() {
    SDLRenderer& renderer = SDLRenderer::Instance();
    Blit(backgroundSurface, renderer.screen, kBackgroundX, kBackgroundY);
    if (paused) {
        TTF_Font* font = renderer.GetFont("Default");
        renderer.DrawText(font, "*** GAME PAUSED ***", 292, 196, kWhite);
        renderer.DrawText(font, "CLICK HERE TO CONTINUE!", 278, 226, kWhite);
    } else {
        for (int row = 0; row < kBoardRows; ++row) {
            for (int column = 0; column < kBoardColumns; ++column) {
                if (!hideJewels) objects[CellIndex(column, row)]->Draw();
            }
        }
        cursor->Draw();
        // Slot 70 comes first, so the other buttons paint over the hint button wherever they
        // overlap.
        for (const int slot : kButtonOrder) objects[slot]->Draw();
    }
    Blit(renderer.GetImage(windowImage), renderer.screen, 0, 0);
    return 0;
}
