#include <array>
#include <cstdio>

#include "algorithm/AlgorithmHelper.h"

namespace {

// A 3 x 3 block of kinds, numbered row by row: w[3 * rowOffset + columnOffset].
constexpr int kWindowSide = 3;
constexpr int kWindowCells = kWindowSide * kWindowSide;
using Window = std::array<std::int16_t, kWindowCells>;
constexpr int kLastWindowColumn = kBoardColumns - kWindowSide;
constexpr int kLastWindowRow = kBoardRows - kWindowSide;
constexpr int kRotations = 4;     // every quarter turn of the window
constexpr int kStraightSpan = 4;  // cells covered by a straight pattern: ##_# or #_##
constexpr int kLastStraightTop = kBoardRows - kStraightSpan;
constexpr int kLastStraightLeft = kBoardColumns - kStraightSpan;

// A quarter turn clockwise: new cell i takes old cell kQuarterTurnSource[i], so the old left
// column, read from the bottom up, becomes the new top row.
constexpr std::array<int, kWindowCells> kQuarterTurnSource = {6, 3, 0, 7, 4, 1, 8, 5, 2};

// The three window patterns, tested on every rotation of every window in this order. Because
// the window turns under fixed cells, each rotation tests the pattern a quarter turn further.
struct WindowPattern {
    char name;
    std::array<int, 3> cells;  // window cell numbers that must hold one kind
    bool logsBottomRight;      // logs the window's bottom-right cell instead of its top-left
};
constexpr std::array<WindowPattern, 3> kWindowPatterns = {{
    {'J', {1, 4, 8}, true},   // a pair with a third cell diagonally beyond one end
    {'L', {1, 4, 2}, false},  // three touching cells forming a corner
    {'C', {1, 5, 7}, false},  // a pair with a gap and the third cell beside the gap
}};

bool Equal3(std::int16_t a, std::int16_t b, std::int16_t c) {
    return a == b && b == c;
}

Window CopyWindow(const TypeGrid& grid, int left, int top) {
    Window window{};
    for (int rowOffset = 0; rowOffset < kWindowSide; ++rowOffset) {
        for (int columnOffset = 0; columnOffset < kWindowSide; ++columnOffset) {
            window[kWindowSide * rowOffset + columnOffset] =
                grid[CellIndex(left + columnOffset, top + rowOffset)];
        }
    }
    return window;
}

Window TurnClockwise(const Window& window) {
    Window turned{};
    for (std::size_t i = 0; i < turned.size(); ++i) turned[i] = window[kQuarterTurnSource[i]];
    return turned;
}

int CountWindowPatterns(const TypeGrid& grid, int left, int top) {
    int found = 0;
    Window window = CopyWindow(grid, left, top);
    for (int rotation = 1; rotation <= kRotations; ++rotation) {
        for (const WindowPattern& pattern : kWindowPatterns) {
            const auto& cells = pattern.cells;
            if (!Equal3(window[cells[0]], window[cells[1]], window[cells[2]])) continue;
            const int shift = pattern.logsBottomRight ? kWindowSide - 1 : 0;
            std::printf(" Match: rot %i, type %c at %d, %d\n", rotation, pattern.name, left + shift,
                        top + shift);
            ++found;
        }
        window = TurnClockwise(window);
    }
    return found;
}

// Two equal cells and a third one beyond a one-cell gap, down a column: ##_# and #_##.
int CountColumnPatterns(const TypeGrid& grid, int column, int top) {
    const auto at = [&](int rowOffset) { return grid[CellIndex(column, top + rowOffset)]; };
    int found = 0;
    if (Equal3(at(0), at(1), at(3))) {
        std::printf(" Match: type i (##_#) at %d, %d\n", column, top);
        ++found;
    }
    if (Equal3(at(0), at(2), at(3))) {
        std::printf(" Match: type i (#_##) at %d, %d\n", column, top);
        ++found;
    }
    return found;
}

// The same two patterns along a row, #_## tested first.
int CountRowPatterns(const TypeGrid& grid, int left, int row) {
    const auto at = [&](int columnOffset) { return grid[CellIndex(left + columnOffset, row)]; };
    int found = 0;
    if (Equal3(at(0), at(2), at(3))) {
        std::printf(" Match: type i at %d, %d\n", left, row);
        ++found;
    }
    if (Equal3(at(0), at(1), at(3))) {
        std::printf(" Match: type i (Inverted: !) at %d, %d\n", left, row);
        ++found;
    }
    return found;
}

}  // namespace

namespace AlgorithmHelper {

int CountAvailableMoves(const TypeGrid& grid) {
    std::printf("AlgorithmHelper::CountAvailableMoves\n");
    int moves = 0;
    for (int left = 0; left <= kLastWindowColumn; ++left) {
        for (int top = 0; top <= kLastWindowRow; ++top)
            moves += CountWindowPatterns(grid, left, top);
    }
    for (int column = 0; column < kBoardColumns; ++column) {
        for (int top = 0; top <= kLastStraightTop; ++top) {
            moves += CountColumnPatterns(grid, column, top);
        }
    }
    for (int left = 0; left <= kLastStraightLeft; ++left) {
        for (int row = 0; row < kBoardRows; ++row) moves += CountRowPatterns(grid, left, row);
    }
    std::printf("Retval: %d\n\n", moves);
    return moves;
}

}  // namespace AlgorithmHelper
