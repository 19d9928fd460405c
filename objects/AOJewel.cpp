#include "objects/AOJewel.h"

#include <cstdio>

#include "algorithm/AlgorithmHelper.h"
#include "audio/SDLAudio.h"

namespace {
constexpr float kRestFallSpeed = 1.5f;      // pixels per update at the start of every fall
constexpr float kFallAcceleration = 1.08f;  // per update; kept single precision like the speed
constexpr float kMaxFallSpeed = 15.0f;      // pixels per update, reached on the 30th step
constexpr std::int32_t kShrinkStep = 2;     // pixels per update: 26 updates from 52 to 0
constexpr std::uint16_t kAnimTicks = 30;    // one animation cycle, in draws
constexpr std::uint16_t kDrawsPerFrame = 2;
constexpr int kSheetRowsPerKind = 2;  // the selected row, then the hover row
constexpr const char* kLandingSound = "GemOnGem";
constexpr float kLandingVolume = 0.3f;

// The sum is taken in floating point, so a fraction of speed can complete the fall.
bool ArrivesThisUpdate(std::int32_t y, float fallSpeed, std::int32_t dropTargetY) {
    return static_cast<double>(y) + static_cast<double>(fallSpeed) >=
           static_cast<double>(dropTargetY);
}

float Accelerated(float fallSpeed) {
    const float faster = fallSpeed * kFallAcceleration;
    return faster > kMaxFallSpeed ? kMaxFallSpeed : faster;
}
}  // namespace

AOJewel::AOJewel(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 const char* imageName)
    : ActiveObject(x, y, width, height, imageName) {}

int AOJewel::Init() {
    fallSpeed = kRestFallSpeed;
    hovering = false;
    dropping = false;
    dying = false;
    dead = false;
    dropTargetY = y;
    return 0;
}

int AOJewel::Update() {
    // A hover lasts one animation cycle: it ends once the counter has wrapped.
    if (animFrame == 0) hovering = false;

    if (dying) {
        width -= kShrinkStep;
        height -= kShrinkStep;
        if (width == 0) {
            width = kCellSize;
            height = kCellSize;
            jewelType = AlgorithmHelper::RandomJewelType();
            dying = false;
            dead = true;
        }
        // A shrinking jewel holds its place; it falls only after it has been respawned.
        return 0;
    }

    if (!dropping) return 0;
    if (ArrivesThisUpdate(y, fallSpeed, dropTargetY)) {
        const JewelCell cell = GetJewelCell(*this);  // where it was, before the snap
        y = dropTargetY;
        std::printf("Jewel (likely:[%d][%d]) finished dropping at y:%d\n", cell.column, cell.row,
                    dropTargetY);
        fallSpeed = kRestFallSpeed;
        dropping = false;
        SDLAudio::Instance().PlaySound(kLandingSound, kLandingVolume);
        return 0;
    }
    y += static_cast<std::int32_t>(fallSpeed);
    fallSpeed = Accelerated(fallSpeed);
    return 0;
}

int AOJewel::Draw() {
    // Each kind owns two rows of the sheet: the selected animation, then the hover animation.
    // Column 0 of the selected row is the still image.
    const std::int32_t selectedRowY = jewelType * kSheetRowsPerKind * kCellSize;
    const std::int32_t animatedX = (animFrame / kDrawsPerFrame) * kCellSize;
    if (selected) {
        BlitFrame(animatedX, selectedRowY, x, y);
    } else if (hovering) {
        BlitFrame(animatedX, selectedRowY + kCellSize, x, y);
    } else {
        BlitFrame(0, selectedRowY, x, y);
    }

    // The animation is counted in drawn frames, so drawing advances it; a still jewel keeps
    // its count.
    if (selected || hovering) {
        ++animFrame;
        if (animFrame == kAnimTicks) animFrame = 0;
    }
    return 0;
}

bool AOJewel::OnMouseDown(std::int32_t px, std::int32_t py) {
    if (StrictlyInside(GetBounds(), px, py)) selected = !selected;
    return true;
}

bool AOJewel::OnMouseUp(std::int32_t, std::int32_t) {
    return true;
}

bool AOJewel::OnMouseMove(std::int32_t px, std::int32_t py) {
    // Unlike every other hit test, the left edge line counts as inside here.
    const Bounds b = GetBounds();
    const bool hit = b.left <= px && px < b.right && b.top < py && py < b.bottom;
    if (hit && !hovering) {
        hovering = true;
        animFrame = 1;
    }
    return true;
}

JewelCell GetJewelCell(const ActiveObject& jewel) {
    // C++ division truncates toward zero, so y from -35 to 67 all give row 0.
    return {(jewel.GetX() - kBoardLeft) / kCellSize, (jewel.GetY() - kBoardTop) / kCellSize};
}
