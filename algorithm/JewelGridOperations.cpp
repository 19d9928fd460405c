#include <cstdio>
#include <utility>

#include "algorithm/AlgorithmHelper.h"
#include "algorithm/Random.h"
#include "objects/AOJewel.h"

namespace {

constexpr int kBoardHeight = kBoardRows * kCellSize;  // pixels; a dealt board starts this high up
constexpr int kBoardRight = kBoardLeft + kBoardColumns * kCellSize;  // first x right of the board
constexpr int kBoardBottom = kBoardTop + kBoardRows * kCellSize;     // first y below the board
constexpr double kDealStaggerRange = -200.0;  // pixels; the most a jewel starts above the one below
constexpr int kBottomRow = kBoardRows - 1;
// A deal lifts each column by its bottom jewel's height, so a deal made while the last one still
// falls starts about twice as high as that one. The bottom row starts no higher than this, each
// row above it one cell higher again: quick deals in a row stay far inside the range of a position.
constexpr int kHighestDealtBottomY = -1000000;
constexpr int kNotInGrid = -1;

// The first 64 entries of the board's object array are always jewels.
AOJewel* JewelAt(ActiveObject* const* objects, int index) {
    return static_cast<AOJewel*>(objects[index]);
}

int FindCell(const AOJewel* jewel, ActiveObject* const* objects) {
    for (int index = 0; index < kJewelCount; ++index) {
        if (objects[index] == jewel) return index;
    }
    return kNotInGrid;
}

int ColumnOf(int index) {
    return index / kBoardRows;
}
int RowOf(int index) {
    return index % kBoardRows;
}

// One generator draw: 0 to -200 pixels, how much further up a dealt jewel starts.
int DrawDealStagger() {
    return static_cast<int>(NextRandom() / static_cast<double>(kRandomMax) * kDealStaggerRange);
}

// Division rounded down, so that a point above or left of the origin lands in cell -1.
int FloorDivide(int value, int divisor) {
    const int quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

// The lattice cell of a jewel's top-left corner, counted from the screen origin (not the board's)
// and kept as unsigned 16 bits: a corner above or left of the origin wraps to 65535 and below.
struct LatticeCell {
    std::uint16_t x;
    std::uint16_t y;
};

LatticeCell LatticeCellOf(const AOJewel& jewel) {
    return {static_cast<std::uint16_t>(FloorDivide(jewel.GetX(), kCellSize)),
            static_cast<std::uint16_t>(FloorDivide(jewel.GetY(), kCellSize))};
}

}  // namespace

namespace AlgorithmHelper {

TypeGrid KindsOf(ActiveObject* const* objects) {
    TypeGrid kinds{};
    for (int index = 0; index < kJewelCount; ++index)
        kinds[index] = JewelAt(objects, index)->jewelType;
    return kinds;
}

int CountJewelMoves(ActiveObject* const* objects) {
    return CountAvailableMoves(KindsOf(objects));
}

int MarkMatchedJewels(ActiveObject* const* objects) {
    TypeGrid kinds = KindsOf(objects);
    const int windows = ProcessMatch3(kinds);
    for (int index = 0; index < kJewelCount; ++index) {
        if (kinds[index] == MatchedMarker) JewelAt(objects, index)->dying = true;
    }
    return windows;
}

void DealNewBoard(ActiveObject* const* objects) {
    TypeGrid kinds = KindsOf(objects);
    GenerateNewBoard(kinds);
    for (int index = 0; index < kJewelCount; ++index) {
        AOJewel* const jewel = JewelAt(objects, index);
        jewel->jewelType = kinds[index];
        jewel->MoveBy(0, -kBoardHeight);
        jewel->dropping = true;
    }
    // Each column becomes a staggered cascade: every jewel starts at least one cell higher than
    // the one below it, by a random extra amount that adds up going up the column.
    for (int column = 0; column < kBoardColumns; ++column) {
        int lift = JewelAt(objects, CellIndex(column, kBottomRow))->GetY();
        for (int row = kBottomRow; row >= 0; --row) {
            lift += DrawDealStagger();
            AOJewel* const jewel = JewelAt(objects, CellIndex(column, row));
            jewel->MoveBy(0, lift);
            const int highestY = kHighestDealtBottomY - (kBottomRow - row) * kCellSize;
            if (jewel->GetY() < highestY) jewel->SetPosition(jewel->GetX(), highestY);
        }
    }
}

void SwapJewels(AOJewel* first, AOJewel* second, ActiveObject** objects) {
    std::printf("AlgorithmHelper::SwapJewels()... ");
    const int firstCell = FindCell(first, objects);
    const int secondCell = FindCell(second, objects);
    if (firstCell == kNotInGrid || secondCell == kNotInGrid) {
        std::printf("\n");  // no caller passes a jewel from outside the grid; nothing to exchange
        return;
    }
    std::swap(objects[firstCell], objects[secondCell]);
    std::printf("swapped [%d][%d] and [%d][%d]\n", ColumnOf(firstCell), RowOf(firstCell),
                ColumnOf(secondCell), RowOf(secondCell));
}

void RemoveAndSpawn(AOJewel* jewel, ActiveObject** objects) {
    std::printf("\nRemoveAndSpawn()\n");
    const int cell = FindCell(jewel, objects);
    if (cell == kNotInGrid) {
        std::printf("End RemoveAndSpawn()\n");  // no caller passes a jewel from outside the grid
        return;
    }
    const int column = ColumnOf(cell);
    const int row = RowOf(cell);
    std::printf(" Dealing with dead jewel at [%d][%d]\n", column, row);

    // Bubble the jewel up to the top row; everything above its old cell moves one row down.
    for (int k = row; k >= 1; --k) {
        std::printf("Swap [%d][%d]-[%d][%d], \n", column, k, column, k - 1);
        std::swap(objects[CellIndex(column, k)], objects[CellIndex(column, k - 1)]);
    }

    jewel->dead = false;
    std::printf(" Jewel move: (y:%d)->(y:%d) \n", jewel->GetY(), kSpawnY);
    jewel->SetPosition(jewel->GetX(), kSpawnY);
    if (jewel->dropTargetY != kSpawnY) {
        std::printf("Resetting drop target! From %d to %d\n", jewel->dropTargetY, kSpawnY);
        jewel->dropTargetY = kSpawnY;
    }

    // The respawned jewel and every jewel that was above it fall one row further than before.
    for (int k = 0; k <= row; ++k) {
        AOJewel* const falling = JewelAt(objects, CellIndex(column, k));
        std::printf("For jewel at [%d][%d], ", column, k);
        std::printf("Drop target dropping from %d to %d\n", falling->dropTargetY,
                    falling->dropTargetY + kCellSize);
        falling->dropTargetY += kCellSize;
        falling->dropping = true;
    }
    std::printf("End RemoveAndSpawn()\n");
}

AOJewel* GetJewelAt(int x, int y, ActiveObject* const* objects) {
    if (x < kBoardLeft || x >= kBoardRight || y < kBoardTop || y >= kBoardBottom) return nullptr;
    const int column = (x - kBoardLeft) / kCellSize;
    const int row = (y - kBoardTop) / kCellSize;
    return JewelAt(objects, CellIndex(column, row));
}

bool IsAdjacent(const AOJewel* first, const AOJewel* second, std::int32_t& direction) {
    constexpr std::int32_t kNone = 0;
    constexpr std::int32_t kAbove = 1;
    constexpr std::int32_t kBelow = 2;
    constexpr std::int32_t kLeft = 3;
    constexpr std::int32_t kRight = 4;
    const LatticeCell a = LatticeCellOf(*first);
    const LatticeCell b = LatticeCellOf(*second);
    // The 16-bit cells are promoted to int before the +/- 1, so 0 - 1 and 65535 + 1 match no
    // cell: there is no wrap-around neighbour.
    std::int32_t found = kNone;
    if (a.x == b.x) {
        if (a.y == b.y + 1) found = kAbove;
        if (a.y == b.y - 1) found = kBelow;
    } else if (a.y == b.y) {
        if (a.x == b.x + 1) found = kLeft;
        if (a.x == b.x - 1) found = kRight;
    }
    if (found == kNone) return false;
    direction = found;
    return true;
}

}  // namespace AlgorithmHelper
