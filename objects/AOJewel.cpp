#include "objects/AOJewel.h"
// TODO(objects helper): replace this placeholder.
AOJewel::AOJewel(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, const char* imageName)
    : ActiveObject(x, y, width, height, imageName) {}
int AOJewel::Init() { dropTargetY = y; fallSpeed = 1.5f; return 0; }
int AOJewel::Update() { return 0; }
int AOJewel::Draw() { return 0; }
bool AOJewel::OnMouseDown(std::int32_t, std::int32_t) { return true; }
bool AOJewel::OnMouseUp(std::int32_t, std::int32_t) { return true; }
bool AOJewel::OnMouseMove(std::int32_t, std::int32_t) { return true; }
JewelCell GetJewelCell(const ActiveObject&) { return {0, 0}; }
