#include "algorithm/AlgorithmHelper.h"
#include "objects/AOJewel.h"
// TODO(algorithm helper): replace this placeholder.
namespace AlgorithmHelper {
TypeGrid KindsOf(ActiveObject* const*) { return TypeGrid{}; }
int CountJewelMoves(ActiveObject* const*) { return 10; }
int MarkMatchedJewels(ActiveObject* const*) { return 0; }
void DealNewBoard(ActiveObject* const*) {}
void SwapJewels(AOJewel*, AOJewel*, ActiveObject**) {}
void RemoveAndSpawn(AOJewel*, ActiveObject**) {}
AOJewel* GetJewelAt(int, int, ActiveObject* const*) { return nullptr; }
bool IsAdjacent(const AOJewel*, const AOJewel*, std::int32_t&) { return false; }
}
