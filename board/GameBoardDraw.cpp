#include "board/GameBoard.h"
int GameBoard::Draw() { return 0; }
