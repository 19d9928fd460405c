#include "objects/AOButton.h"

#include <array>
#include <cstdio>

#include "render/SDLRenderer.h"

bool pointerOverButton = false;

namespace {
// What each button reports when clicked, indexed by buttonId; the actions themselves are
// not part of the game yet.
constexpr std::array kClickLines = {
    "New Game! TODO!\n",       "Begin Normal Game! TODO!\n", "Begin Timed Game! TODO!\n",
    "Options Dialog! Todo!\n", "Quit Dialog! Todo!\n",       "Show Hint now! TODO!\n",
};
constexpr std::int32_t kClickLineCount = static_cast<std::int32_t>(kClickLines.size());
}  // namespace

AOButton::AOButton(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   const char* imageName, const char* hoverImageName, const char* pushedImageName,
                   const char* selectedImageName, std::int32_t buttonId)
    : ActiveObject(x, y, width, height, imageName, hoverImageName, pushedImageName,
                   selectedImageName),
      buttonId(buttonId) {}

int AOButton::Draw() {
    // The first state that holds decides; a missing picture for it means no overlay at all.
    const char* chosen = nullptr;
    if (pushed) {
        chosen = pushedImageName;
    } else if (IsSelected()) {
        chosen = selectedImageName;
    } else if (hovered) {
        chosen = hoverImageName;
    } else if (IsVisible()) {
        chosen = imageName;
    }
    if (HasImage(chosen)) {
        SDLRenderer::Instance().DrawImage(chosen, static_cast<Sint16>(x), static_cast<Sint16>(y));
    }
    return 0;
}

bool AOButton::OnMouseDown(std::int32_t px, std::int32_t py) {
    if (StrictlyInside(GetBounds(), px, py)) return OnClick();
    return true;
}

bool AOButton::OnMouseMove(std::int32_t px, std::int32_t py) {
    hovered = false;
    if (StrictlyInside(GetBounds(), px, py)) {
        hovered = true;
        // Only raised here; the board lowers it before offering each move to the buttons.
        pointerOverButton = true;
    }
    return true;
}

bool AOButton::OnClick() {
    if (buttonId >= 0 && buttonId < kClickLineCount) std::fputs(kClickLines.at(buttonId), stdout);
    return false;
}
