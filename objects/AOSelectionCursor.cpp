#include "objects/AOSelectionCursor.h"
// TODO(objects helper): replace this placeholder.
AOSelectionCursor::AOSelectionCursor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const char* imageName)
    : ActiveObject(x, y, width, height, imageName) {}
int AOSelectionCursor::Init() { SetVisible(false); return 0; }
int AOSelectionCursor::Draw() { return 0; }
