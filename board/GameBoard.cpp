#include "board/GameBoard.h"
GameBoard* gameBoard = nullptr;
BoardUpdateMemory boardUpdateMemory;
const TintTriple TintTable[6] = {{0.42f, 0.33f, 0.26f}, {0.95f, 0.6f, 0.5f}, {0.35f, 0.35f, 0.7f},
                                 {0.8f, 0.8f, 0.8f},    {0.95f, 0.8f, 0.4f}, {0.3f, 0.7f, 0.3f}};
std::uint32_t tintCycleIndex = 0;
void NextTint() {}
int GameBoard::Init() { return 0; }
bool GameBoard::BuildBackground(std::uint32_t) { return true; }
