#pragma once

#include <cstdint>

#include "algorithm/AlgorithmHelper.h"

class ActiveObject;
class AOJewel;

// The board rules applied to the jewels: these routines work on the first 64 entries of the
// board's object array, which are always AOJewel.
namespace AlgorithmHelper {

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
