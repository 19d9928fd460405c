#pragma once

#include <cstdint>

#include "objects/ActiveObject.h"

// One jewel of the board: falls to its drop target, shrinks away after a match, and plays a
// hover or selected animation from the jewel sprite sheet.
class AOJewel : public ActiveObject {
public:
    AOJewel(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
            const char* imageName);

    int Init() override;
    int Update() override;
    int Draw() override;
    const char* GetTypeName() const override { return "AOJewel"; }
    bool OnMouseDown(std::int32_t px, std::int32_t py) override;
    bool OnMouseUp(std::int32_t px, std::int32_t py) override;
    bool OnMouseMove(std::int32_t px, std::int32_t py) override;

    std::int16_t jewelType = 0;   // kind 0..6
    std::uint16_t animFrame = 0;  // animation tick counter 0..29
    std::int32_t dropTargetY = 0;
    float fallSpeed = 0.0f;  // pixels per update
    bool hovering = false;
    bool dropping = false;
    bool dying = false;
    bool dead = false;
};

// The board cell a jewel's position falls in, truncated toward zero with no range check.
struct JewelCell {
    std::int32_t column;
    std::int32_t row;
};
JewelCell GetJewelCell(const ActiveObject& jewel);
