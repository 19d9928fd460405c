#pragma once

#include <cstdint>

// A rectangle in absolute screen pixels.
struct Bounds {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

// A point hits a rectangle only when it lies strictly inside: every edge line misses.
constexpr bool StrictlyInside(const Bounds& b, std::int32_t px, std::int32_t py) {
    return b.left < px && px < b.right && b.top < py && py < b.bottom;
}

// Everything the board puts on screen: jewels, the selection cursor and the side buttons.
// Position, bounds, moves and flags live here; the concrete classes supply behaviour.
class ActiveObject {
public:
    // Image names are constant texts that live for the whole run; null or "" means no image.
    ActiveObject(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 const char* imageName, const char* hoverImageName = nullptr,
                 const char* pushedImageName = nullptr, const char* selectedImageName = nullptr);
    virtual ~ActiveObject() = default;

    /** Prepares the object for play; always 0. */
    virtual int Init() = 0;
    /** One frame of the object's own behaviour; always 0. */
    virtual int Update() = 0;
    /** Draws the object on the renderer's screen; always 0. */
    virtual int Draw() = 0;
    virtual const char* GetImageName() const { return imageName; }
    virtual std::int32_t GetX() const { return x; }
    virtual std::int32_t GetY() const { return y; }
    /** The hit rectangle at the current position. */
    virtual Bounds GetBounds() const;
    virtual bool SetPosition(std::int32_t newX, std::int32_t newY);
    /** Every move passes through SetPosition. */
    virtual bool MoveBy(std::int32_t dx, std::int32_t dy);
    virtual bool IsActive() const { return active; }
    virtual bool IsSelected() const { return selected; }
    virtual bool IsVisible() const { return visible; }
    virtual void SetActive(bool value) { active = value; }
    virtual void SetSelected(bool value) { selected = value; }
    virtual void SetVisible(bool value) { visible = value; }
    virtual const char* GetTypeName() const = 0;
    /** Pointer coordinates are screen pixels. */
    virtual bool OnMouseDown(std::int32_t px, std::int32_t py) = 0;
    virtual bool OnMouseUp(std::int32_t px, std::int32_t py) = 0;
    virtual bool OnMouseMove(std::int32_t px, std::int32_t py) = 0;

    std::int32_t GetWidth() const { return width; }
    std::int32_t GetHeight() const { return height; }

protected:
    /** Copies the width x height frame at (sourceX, sourceY) of the object's image onto the
        renderer's screen at (atX, atY); does nothing without a screen or a registered image. */
    void BlitFrame(std::int32_t sourceX, std::int32_t sourceY, std::int32_t atX,
                   std::int32_t atY) const;

    std::int32_t x;
    std::int32_t y;
    std::int32_t boundsLeft = 0;
    std::int32_t boundsTop = 0;
    std::int32_t boundsRight;
    std::int32_t boundsBottom;
    std::int32_t width;
    std::int32_t height;
    bool active = false;
    bool selected = false;
    bool visible = false;
    const char* imageName;
    const char* hoverImageName;
    const char* pushedImageName;
    const char* selectedImageName;
};

// True when the name names an image: neither absent nor empty.
constexpr bool HasImage(const char* name) {
    return name != nullptr && name[0] != '\0';
}
