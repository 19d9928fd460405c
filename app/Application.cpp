#include "app/Application.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "algorithm/Random.h"
#include "audio/SDLAudio.h"
#include "board/GameBoard.h"
#include "render/SDLRenderer.h"

AppStateValue AppState = Starting;

namespace {
constexpr ImageFile kShellImages[] = {
    {"TitleScreen", "Resources\\titlescreen6.jpg"},
    {"WindowBase", "Resources\\alphaback1.tga"},
    {"BackgroundTileSheet", "Resources\\checkertextures2.tga"},
    {"SelectionCursor", "Resources\\target1.tga"},
    {"JewelSpriteSheet", "Resources\\JewelSheet.tga"},
    {"DialogBox", "Resources\\dialogbox360-200.tga"},
};
}  // namespace

int Init() {
    std::printf("%s\n", "Init()");
    SDLRenderer& renderer = SDLRenderer::Instance();
    // Without a screen there is nothing to play on: end here rather than draw into nothing.
    if (renderer.Init() != 0) std::exit(EXIT_FAILURE);
    renderer.AddFont();
    for (const ImageFile& image : kShellImages) renderer.AddImage(image.name, image.file);

    gameBoard = new GameBoard();
    gameBoard->Init();

    LoadPointerImages();
    SDLAudio& audio = SDLAudio::Instance();
    audio.Init();
    audio.SetMusic("Music1");
    // Seeded only now, so the board dealt above is the same at every start.
    SeedRandom(static_cast<unsigned>(std::time(nullptr)));
    AppState = Title;
    return 0;
}
