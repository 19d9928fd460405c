#include "board/GameBoard.h"
int GameBoard::Update() { return 0; }
