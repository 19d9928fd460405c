#pragma once

// Where the game puts the board and the panel's buttons, in screen pixels.
struct Box {
    int x;
    int y;
    int width;
    int height;
};

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Eight cells of 52 pixels from (200, 16); the window image leaves this hole open.
constexpr Box kBoardHole = {200, 16, 416, 416};

constexpr Box kNewGameButton = {20, 144, 156, 41};
constexpr Box kNormalButton = {20, 188, 78, 31};
constexpr Box kTimedButton = {96, 188, 78, 31};
constexpr Box kOptionsButton = {20, 244, 156, 41};
constexpr Box kHintButton = {65, 305, 52, 72};
constexpr Box kQuitButton = {20, 404, 156, 40};

// The hint button's crystal sits in the upper 52 x 52 of the button, above its caption.
constexpr double kHintCrystalCentreX = 26.0;  // from the button's left edge
constexpr double kHintCrystalCentreY = 26.0;  // from the button's top edge
constexpr double kHintCrystalRadius = 17.0;   // pixels

// The game draws the hint's glow before the window image, so the crystal in the window
// image is tinted glass of this opacity: black behind it leaves it dormant, the glow
// shines through it.
constexpr double kHintGlassOpacity = 0.45;
