#pragma once

#include <cstdint>

#include "objects/ActiveObject.h"

// Raised by a button under the pointer; the board clears it before offering each move to the
// buttons, and the pointer drawing shows the hand while it is set.
extern bool pointerOverButton;

// One button of the side panel. Its plain look is painted on the window image; it only
// overlays a picture for its pushed, selected or hovered state.
class AOButton : public ActiveObject {
public:
    AOButton(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
             const char* imageName, const char* hoverImageName, const char* pushedImageName,
             const char* selectedImageName, std::int32_t buttonId);

    int Init() override { return 0; }
    int Update() override { return 0; }
    int Draw() override;
    const char* GetTypeName() const override { return "AOButton"; }
    bool OnMouseDown(std::int32_t px, std::int32_t py) override;
    bool OnMouseUp(std::int32_t, std::int32_t) override { return true; }
    bool OnMouseMove(std::int32_t px, std::int32_t py) override;
    /** Reports the button's action on standard output; always false. */
    virtual bool OnClick();

    bool pushed = false;
    bool hovered = false;
    std::int32_t buttonId;
};
