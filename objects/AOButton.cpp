#include "objects/AOButton.h"
// TODO(objects helper): replace this placeholder.
bool pointerOverButton = false;
AOButton::AOButton(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   const char* imageName, const char* hoverImageName, const char* pushedImageName,
                   const char* selectedImageName, std::int32_t buttonId)
    : ActiveObject(x, y, width, height, imageName, hoverImageName, pushedImageName, selectedImageName),
      buttonId(buttonId) {}
int AOButton::Draw() { return 0; }
bool AOButton::OnMouseDown(std::int32_t, std::int32_t) { return true; }
bool AOButton::OnMouseMove(std::int32_t, std::int32_t) { return true; }
bool AOButton::OnClick() { return false; }
