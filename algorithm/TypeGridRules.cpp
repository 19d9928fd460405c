#include "algorithm/AlgorithmHelper.h"
// TODO(algorithm helper): replace this placeholder.
namespace AlgorithmHelper {
int ProcessMatch3(TypeGrid&) { return 0; }
void ProcessDrop(TypeGrid&) {}
void GenerateNewBoard(TypeGrid& grid) { grid.fill(0); }
std::int16_t RandomJewelType() { return 0; }
std::int16_t JewelTypeFromRandom(int) { return 0; }
}
