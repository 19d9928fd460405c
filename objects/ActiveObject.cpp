/*
 * Keeps a board object's position and hit rectangle, and copies frames of its image to the screen.
 * The bounds are stored as offsets from the position, so a move changes only x and y. BlitFrame
 * looks the image up by name on each call and holds no surface itself.
 */
#include "objects/ActiveObject.h"

#include <SDL.h>

#include "render/BlitSurface.h"
#include "render/SDLRenderer.h"

ActiveObject::ActiveObject(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           const char* imageName, const char* hoverImageName,
                           const char* pushedImageName, const char* selectedImageName)
    : x(x),
      y(y),
      boundsRight(width),
      boundsBottom(height),
      width(width),
      height(height),
      imageName(imageName),
      hoverImageName(hoverImageName),
      pushedImageName(pushedImageName),
      selectedImageName(selectedImageName) {}

// With the constructor's offsets, an object at (100, 50) sized 40 by 40 yields left 100, top 50,
// right 140, bottom 90.
Bounds ActiveObject::GetBounds() const {
    return {x + boundsLeft, y + boundsTop, x + boundsRight, y + boundsBottom};
}

bool ActiveObject::SetPosition(std::int32_t newX, std::int32_t newY) {
    x = newX;
    y = newY;
    return true;
}

bool ActiveObject::MoveBy(std::int32_t dx, std::int32_t dy) {
    // Virtual on purpose: every move of any object goes through SetPosition.
    SetPosition(x + dx, y + dy);
    return true;
}

void ActiveObject::BlitFrame(std::int32_t sourceX, std::int32_t sourceY, std::int32_t atX,
                             std::int32_t atY) const {
    SDLRenderer& renderer = SDLRenderer::Instance();
    // The name is tested before the lookup because GetImage takes a string_view, which must not be
    // built from a null pointer.
    if (renderer.screen == nullptr || !HasImage(imageName)) return;
    SDL_Surface* const image = renderer.GetImage(imageName);
    if (image == nullptr) return;
    SDL_Rect source = {static_cast<Sint16>(sourceX), static_cast<Sint16>(sourceY),
                       static_cast<Uint16>(width), static_cast<Uint16>(height)};
    // SDL clips the destination rectangle in place, so every blit gets a fresh one.
    SDL_Rect destination = {static_cast<Sint16>(atX), static_cast<Sint16>(atY), 0, 0};
    BlitSurface(image, &source, renderer.screen, &destination);
}
