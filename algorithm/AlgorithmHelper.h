#pragma once

#include <array>
#include <cstdint>

class ActiveObject;
class AOJewel;

// 8 x 8 jewel kinds; index = column * 8 + row, so one column's cells are consecutive, top first.
using TypeGrid = std::array<std::int16_t, 64>;

constexpr std::int16_t MatchedMarker = 100;  // a cell in a line of three, or emptied by a drop
constexpr int kBoardColumns = 8;
constexpr int kBoardRows = 8;
constexpr int kJewelCount = kBoardColumns * kBoardRows;
constexpr int kJewelKinds = 7;
constexpr int kCellSize = 52;    // pixels
constexpr int kBoardLeft = 200;  // screen x of cell (0, 0)
constexpr int kBoardTop = 16;    // screen y of cell (0, 0)
constexpr int kSpawnY = -36;     // where a respawned jewel waits, one cell above the top row

constexpr int CellIndex(int column, int row) {
    return column * kBoardRows + row;
}
constexpr int HomeX(int column) {
    return kBoardLeft + kCellSize * column;
}
constexpr int HomeY(int row) {
    return kBoardTop + kCellSize * row;
}

// Stateless board rules. The type-grid routines work on kinds alone; the jewel-grid routines
// work on the first 64 entries of the board's object array, which are always AOJewel.
namespace AlgorithmHelper {

// Type grid ---------------------------------------------------------------------------------
int ProcessMatch3(TypeGrid& grid);            // marks every line of three; returns windows found
void ProcessDrop(TypeGrid& grid);             // one falling step, then refills marked cells
void GenerateNewBoard(TypeGrid& grid);        // a layout with no line and at least 10 moves
std::int16_t RandomJewelType();               // one draw from the game's generator, 0..6
std::int16_t JewelTypeFromRandom(int value);  // the kind a generator value maps to
int CountAvailableMoves(const TypeGrid& grid);

// Jewel grid --------------------------------------------------------------------------------
TypeGrid KindsOf(ActiveObject* const* objects);
int CountJewelMoves(ActiveObject* const* objects);
int MarkMatchedJewels(ActiveObject* const* objects);
void DealNewBoard(ActiveObject* const* objects);
void SwapJewels(AOJewel* first, AOJewel* second, ActiveObject** objects);
void RemoveAndSpawn(AOJewel* jewel, ActiveObject** objects);
AOJewel* GetJewelAt(int x, int y, ActiveObject* const* objects);
// Direction of the second jewel as seen from the first: 1 above, 2 below, 3 left, 4 right.
// Written only when the jewels are orthogonal neighbours.
bool IsAdjacent(const AOJewel* first, const AOJewel* second, std::int32_t& direction);

}  // namespace AlgorithmHelper
