#pragma once

#include <cstdint>

#include "objects/ActiveObject.h"

// The animated frame over the selected jewel, and during an exchange over its partner too.
class AOSelectionCursor : public ActiveObject {
public:
    AOSelectionCursor(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                      const char* imageName);

    int Init() override;
    int Update() override { return 0; }
    int Draw() override;
    const char* GetTypeName() const override { return "AOSelectionCursor"; }
    bool OnMouseDown(std::int32_t, std::int32_t) override { return false; }
    bool OnMouseUp(std::int32_t, std::int32_t) override { return false; }
    bool OnMouseMove(std::int32_t, std::int32_t) override { return false; }

    std::uint16_t animFrame = 0;  // animation tick counter 0..29
    bool showSecond = false;
    std::int32_t secondX = 0;
    std::int32_t secondY = 0;
};
