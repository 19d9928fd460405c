#pragma once

#include <vector>

#include "algorithm/AlgorithmHelper.h"

struct Cell {
    int column;
    int row;
};

// The one kind that the quiet background never uses: cells given this kind form the shape
// under test and nothing else.
constexpr std::int16_t kShapeKind = 6;

// Six kinds in diagonal stripes, kind = (column + 2 * row) mod 6: no kind occurs three times in
// any 3 x 3 block or in any four cells of a row or column, so the background holds no line and
// no counted move of its own.
inline TypeGrid QuietGrid() {
    constexpr int kBackgroundKinds = 6;
    TypeGrid grid{};
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            grid[CellIndex(column, row)] =
                static_cast<std::int16_t>((column + 2 * row) % kBackgroundKinds);
        }
    }
    return grid;
}

// The quiet background with the given cells set to value.
inline TypeGrid QuietGridWith(const std::vector<Cell>& cells, std::int16_t value = kShapeKind) {
    TypeGrid grid = QuietGrid();
    for (const Cell& cell : cells) grid[CellIndex(cell.column, cell.row)] = value;
    return grid;
}
