#include "algorithm/AlgorithmHelper.h"
// TODO(algorithm helper): replace this placeholder.
namespace AlgorithmHelper {
int CountAvailableMoves(const TypeGrid&) { return 10; }
}
