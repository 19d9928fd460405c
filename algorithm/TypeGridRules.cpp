#include <algorithm>
#include <cstdio>

#include "algorithm/AlgorithmHelper.h"
#include "algorithm/Random.h"

namespace {

constexpr int kLineLength = 3;  // equal kinds in a row that make a line
constexpr int kLastColumnLineStart = kBoardRows - kLineLength;  // top row of the lowest window
constexpr int kLastRowLineStart = kBoardColumns - kLineLength;  // left column of the last window
constexpr int kColumnStep = 1;          // index distance between vertically adjacent cells
constexpr int kRowStep = kBoardRows;    // index distance between horizontally adjacent cells
constexpr int kMinimumDealtMoves = 10;  // a dealt board must offer at least this many moves
constexpr int kHighestKind = kJewelKinds - 1;

// Reads the three cells from start in steps of step in source; a line marks them in marks.
int MarkIfLine(const TypeGrid& source, TypeGrid& marks, int start, int step) {
    const int second = start + step;
    const int third = second + step;
    if (source[start] != source[second] || source[second] != source[third]) return 0;
    marks[start] = marks[second] = marks[third] = MatchedMarker;
    return 1;
}

void FillWithRandomKinds(TypeGrid& grid) {
    for (auto& cell : grid) cell = AlgorithmHelper::RandomJewelType();
}

}  // namespace

namespace AlgorithmHelper {

int ProcessMatch3(TypeGrid& grid) {
    std::printf("AlgorithmHelper::ProcessMatch3\n");
    // Every comparison reads the untouched input, so overlapping and crossing lines are all
    // found; the marks collect in a copy.
    TypeGrid marked = grid;
    int windows = 0;
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int row = 0; row <= kLastColumnLineStart; ++row) {
            windows += MarkIfLine(grid, marked, CellIndex(column, row), kColumnStep);
        }
    }
    for (int column = 0; column <= kLastRowLineStart; ++column) {
        for (int row = 0; row < kBoardRows; ++row) {
            windows += MarkIfLine(grid, marked, CellIndex(column, row), kRowStep);
        }
    }
    grid = marked;
    std::printf("Retval: %d\n\n", windows);
    return windows;
}

void ProcessDrop(TypeGrid& grid) {
    std::printf("AlgorithmHelper::ProcessDrop\n\n");
    // One bottom-up pass per column: a marked cell takes the value above it and passes the mark
    // up, so every value falls at most one row per call.
    for (int column = kBoardColumns - 1; column >= 0; --column) {
        for (int row = kBoardRows - 1; row >= 1; --row) {
            const int cell = CellIndex(column, row);
            if (grid[cell] != MatchedMarker) continue;
            grid[cell] = grid[cell - kColumnStep];
            grid[cell - kColumnStep] = MatchedMarker;
        }
    }
    for (auto& cell : grid) {
        if (cell == MatchedMarker) cell = RandomJewelType();
    }
}

void GenerateNewBoard(TypeGrid& grid) {
    std::printf("AlgorithmHelper::GenerateNewBoard\n\n");
    do {
        FillWithRandomKinds(grid);
        while (ProcessMatch3(grid) > 0) ProcessDrop(grid);
    } while (CountAvailableMoves(grid) < kMinimumDealtMoves);
}

std::int16_t RandomJewelType() {
    return JewelTypeFromRandom(NextRandom());
}

std::int16_t JewelTypeFromRandom(int value) {
    const int kind = static_cast<int>(value / static_cast<double>(kRandomMax) * kJewelKinds);
    return static_cast<std::int16_t>(std::min(kind, kHighestKind));
}

}  // namespace AlgorithmHelper
