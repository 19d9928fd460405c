#include "objects/ActiveObject.h"
// TODO(objects helper): replace this placeholder.
ActiveObject::ActiveObject(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           const char* imageName, const char* hoverImageName,
                           const char* pushedImageName, const char* selectedImageName)
    : x(x), y(y), boundsRight(width), boundsBottom(height), width(width), height(height),
      imageName(imageName), hoverImageName(hoverImageName), pushedImageName(pushedImageName),
      selectedImageName(selectedImageName) {}
Bounds ActiveObject::GetBounds() const { return {x + boundsLeft, y + boundsTop, x + boundsRight, y + boundsBottom}; }
bool ActiveObject::SetPosition(std::int32_t newX, std::int32_t newY) { x = newX; y = newY; return true; }
bool ActiveObject::MoveBy(std::int32_t dx, std::int32_t dy) { return SetPosition(x + dx, y + dy); }
