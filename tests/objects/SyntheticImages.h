#pragma once

#include <SDL.h>

#include <optional>

// Pictures made by the tests themselves, so that a blit can be traced back to its source.
//
// A cell sheet is a grid of equal cells, each filled with a colour that encodes its (column,
// row) and with a marked top-left pixel, so that reading the screen tells which cell was
// copied and whether the copy starts at the cell's corner.

struct SheetCell {
    int column;
    int row;
    bool corner;  // the pixel is the cell's own top-left pixel
};

// Registers a columns x rows sheet of cellSize-pixel cells with the renderer under name,
// once per process. The renderer must already be running.
void RegisterCellSheet(const char* name, int columns, int rows, int cellSize);

// Registers a width x height picture of one colour (0xRRGGBB) under name, once per process.
void RegisterSolidImage(const char* name, int width, int height, Uint32 rgb);

// Fills the whole screen with black, the colour no test picture uses.
void ClearScreen();

// The screen pixel at (x, y) as 0xRRGGBB.
Uint32 ScreenRgb(int x, int y);

// The sheet cell whose colour the screen shows at (x, y), or nothing on black.
std::optional<SheetCell> CellAt(int x, int y);
