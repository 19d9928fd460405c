#include "objects/AOSelectionCursor.h"

namespace {
constexpr std::uint16_t kAnimTicks = 30;     // one cycle through the strip, in draws
constexpr std::uint16_t kDrawsPerFrame = 5;  // six frames of five draws each
}  // namespace

AOSelectionCursor::AOSelectionCursor(std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height, const char* imageName)
    : ActiveObject(x, y, width, height, imageName) {}

int AOSelectionCursor::Init() {
    SetVisible(false);
    return 0;
}

int AOSelectionCursor::Draw() {
    // A hidden cursor keeps its count, so it resumes its cycle when shown again.
    if (!visible) return 0;

    // The counter advances before drawing, so a fresh cursor shows frame 0 for only four draws.
    ++animFrame;
    if (animFrame == kAnimTicks) animFrame = 0;

    // The frames stand side by side in one strip; both copies show the same frame.
    const std::int32_t frameX = (animFrame / kDrawsPerFrame) * width;
    BlitFrame(frameX, 0, x, y);
    if (showSecond) BlitFrame(frameX, 0, secondX, secondY);
    return 0;
}
