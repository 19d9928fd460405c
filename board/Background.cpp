/*
 * Paints the checkerboard behind the jewels from two neighbouring tiles of one sheet, coloured by
 * a repeating cycle of six tints. BuildBackground cuts the pair, moves the tint on unless
 * freezePalette is set, then tints both tiles and lays them into backgroundSurface. The cycle's
 * position is a global, so each build carries on from the last.
 */
#include "board/GameBoard.h"
#include "render/SDLRenderer.h"

const TintTriple TintTable[6] = {
    {0.42f, 0.33f, 0.26f}, {0.95f, 0.6f, 0.5f}, {0.35f, 0.35f, 0.7f},
    {0.8f, 0.8f, 0.8f},    {0.95f, 0.8f, 0.4f}, {0.3f, 0.7f, 0.3f},
};
std::uint32_t tintCycleIndex = 0;

namespace {
constexpr int kTileSize = 52;         // pixels, one board cell
constexpr int kTilePairStride = 104;  // pixels between the first tiles of two pairs
constexpr std::uint32_t kTilePairs = 5;
constexpr int kTileDepth = 32;  // bits per pixel

// The caller owns the returned tile and must free it. Without a sheet the tile stays blank.
SDL_Surface* CutTile(SDL_Surface* sheet, int sheetX) {
    SDL_Surface* tile =
        SDL_CreateRGBSurface(SDL_SWSURFACE, kTileSize, kTileSize, kTileDepth, 0, 0, 0, 0);
    if (tile != nullptr && sheet != nullptr) {
        SDL_Rect source = {static_cast<Sint16>(sheetX), 0, kTileSize, kTileSize};
        SDL_BlitSurface(sheet, &source, tile, nullptr);
    }
    return tile;
}
}  // namespace

void NextTint() {
    // The index rests at 6 after the last tint, so it must wrap before the table is read.
    if (tintCycleIndex >= 6) tintCycleIndex = 0;
    const TintTriple& tint = TintTable[tintCycleIndex];
    tintFactors = {tint.red, tint.green, tint.blue};
    ++tintCycleIndex;
}

bool GameBoard::BuildBackground(std::uint32_t palette) {
    // Unsigned arithmetic: palette 0 wraps to a multiple of five and picks pair 0, like palette 1.
    const std::uint32_t pair = (palette - 1) % kTilePairs;
    SDLRenderer& renderer = SDLRenderer::Instance();
    SDL_Surface* sheet = renderer.GetImage(tileSheetImage);
    // Palette 3 gives pair 2, with tiles at x = 208 and 260.
    SDL_Surface* first = CutTile(sheet, kTilePairStride * pair);
    SDL_Surface* second = CutTile(sheet, kTilePairStride * pair + kTileSize);
    if (!freezePalette) NextTint();
    renderer.TintSurface(first);
    renderer.TintSurface(second);
    renderer.TileCheckerboard(first, backgroundSurface, second);
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return true;
}
