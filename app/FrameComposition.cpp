/*
 * Draws one frame from back to front: a cleared screen, the title screen or the board depending on
 * AppState, then the pointer on top, before Present shows the result. While AppState is Starting,
 * the frame holds only the pointer. LoadPointerImages hides the system cursor, so the drawn image
 * is the only pointer seen.
 */
#include "app/Application.h"
#include "board/GameBoard.h"
#include "objects/AOButton.h"
#include "render/SDLRenderer.h"

namespace {
constexpr Uint32 kGreen = 0xFF00FF00;
constexpr Uint32 kGrey = 0xFF666666;
constexpr int kPointerHotSpotX = 26;  // the images' tips sit this far into them
constexpr int kPointerHotSpotY = 28;

void DrawTitleScreen(SDLRenderer& renderer) {
    TTF_Font* font = renderer.GetFont("Default");
    renderer.DrawImage("TitleScreen", 0, 0);
    renderer.DrawText(font, "CLICK HERE TO PLAY!", 215, 380, kGreen);
    renderer.DrawText(font, "Version 1.xx", 480, 200, kGrey);
    renderer.FillRows(1, 409, 215, 206, kGreen);  // the invitation's underline
}
}  // namespace

int DrawFrame() {
    SDLRenderer& renderer = SDLRenderer::Instance();
    renderer.ClearScreen();
    if (AppState == Title) {
        DrawTitleScreen(renderer);
    } else if (AppState == Playing) {
        gameBoard->Draw();
    }
    DrawMousePointer(pointerOverButton);
    renderer.Present();
    return 0;
}

void LoadPointerImages() {
    SDLRenderer::Instance().AddImage("MouseCursor", "Resources\\cursor1.tga");
    SDLRenderer::Instance().AddImage("MouseHand", "Resources\\pointer2.tga");
    SDL_ShowCursor(SDL_DISABLE);
}

void DrawMousePointer(bool overButton) {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    // With the mouse at (100, 100) the image goes to (74, 72); near the left or top edge the
    // position turns negative.
    SDLRenderer::Instance().DrawImage(overButton ? "MouseHand" : "MouseCursor",
                                      static_cast<Sint16>(x - kPointerHotSpotX),
                                      static_cast<Sint16>(y - kPointerHotSpotY));
}
