#include "board/GameBoard.h"
bool GameBoard::OnMouseDown(std::int32_t, std::int32_t) { return true; }
bool GameBoard::OnMouseUp(std::int32_t, std::int32_t) { return true; }
bool GameBoard::OnMouseMove(std::int32_t, std::int32_t) { return true; }
