#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "tools/pictures/Canvas.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/Noise.h"
#include "tools/pictures/PictureWriters.h"

// The background is a checkerboard of two tiles that the game tints with one of six
// colours, so the tiles are nearly white and carry only texture and light.
namespace {
constexpr int kTile = 52;        // pixels, one board cell
constexpr int kPairs = 5;        // the game cycles through five tile pairs
constexpr int kLattice = 6;      // noise cells across one tile
constexpr double kBevel = 0.07;  // how much a tile's lit and shaded edges differ
constexpr int kBevelWidth = 2;   // pixels

enum class Texture { kMarble, kSandstone, kSatin, kLinen, kInlay };

struct TilePair {
    Texture texture;
    double lightA;    // lightness of the first tile, 0..1
    double lightB;    // the second tile: darker, so the checkerboard reads under every tint
    double strength;  // how far the texture moves the lightness
};

constexpr std::array<TilePair, kPairs> kTilePairs = {{
    {Texture::kMarble, 0.9, 0.77, 0.11},
    {Texture::kSandstone, 0.88, 0.75, 0.11},
    {Texture::kSatin, 0.91, 0.78, 0.08},
    {Texture::kLinen, 0.89, 0.76, 0.09},
    {Texture::kInlay, 0.9, 0.77, 0.09},
}};

// The texture's offset from the tile's lightness at pixel (x, y), roughly -1..1.
double TextureAt(Texture texture, const TiledNoise& noise, double x, double y) {
    const double u = x / kTile * kLattice;
    const double v = y / kTile * kLattice;
    switch (texture) {
        case Texture::kMarble: {
            const double warp = noise.Fractal(u, v, 4);
            const double vein = std::abs(std::sin((u + v) * 0.9 + warp * 7.0));
            return 0.7 * (warp - 0.5) * 2.0 - 0.9 * std::pow(1.0 - vein, 6.0);
        }
        case Texture::kSandstone: {
            const double grain = noise.At(u * 5.0, v * 5.0) - 0.5;
            return 1.2 * (noise.Fractal(u, v, 3) - 0.5) + 0.9 * grain;
        }
        case Texture::kSatin: {
            const double sheen = std::sin((u - v) * 0.5 + noise.Fractal(u, v, 2) * 3.0);
            return 0.6 * sheen;
        }
        case Texture::kLinen: {
            const double weft = noise.At(u * 6.0, v * 0.6) - 0.5;
            const double warp = noise.At(u * 0.6 + 11.0, v * 6.0) - 0.5;
            return 1.1 * (weft + warp);
        }
        case Texture::kInlay: {
            // A raised square in the middle of the tile, lit from the upper left.
            constexpr double kInset = 9.0;
            const bool inside =
                x > kInset && y > kInset && x < kTile - kInset && y < kTile - kInset;
            const double edge = std::min(std::abs(x - kInset), std::abs(y - kInset));
            const double farEdge =
                std::min(std::abs(x - (kTile - kInset)), std::abs(y - (kTile - kInset)));
            double relief = 0.0;
            if (inside && edge < 1.5) relief = 0.8;
            if (inside && farEdge < 1.5) relief = -0.8;
            return relief + 0.8 * (noise.Fractal(u, v, 3) - 0.5);
        }
    }
    return 0.0;
}

// Light along the upper and left edges, shade along the lower and right ones.
double BevelAt(int x, int y) {
    if (x < kBevelWidth || y < kBevelWidth) return kBevel;
    if (x >= kTile - kBevelWidth || y >= kTile - kBevelWidth) return -kBevel;
    return 0.0;
}

uint32_t Grey(double lightness) {
    const uint32_t level =
        static_cast<uint32_t>(std::lround(std::clamp(lightness, 0.0, 1.0) * 255.0));
    return 0xFF000000u | level << 16 | level << 8 | level;
}

void PaintTile(Canvas& sheet, int left, const TilePair& pair, double lightness, uint64_t seed) {
    const TiledNoise noise(kLattice, seed);
    for (int y = 0; y < kTile; ++y) {
        uint32_t* row = sheet.Row(y);
        for (int x = 0; x < kTile; ++x) {
            const double texture = TextureAt(pair.texture, noise, x + 0.5, y + 0.5);
            row[left + x] = Grey(lightness * (1.0 + pair.strength * texture) + BevelAt(x, y));
        }
    }
    sheet.MarkDirty();
}
}  // namespace

bool WriteTileSheet(const std::string& dir) {
    Canvas sheet(kTile * 2 * kPairs, kTile);
    for (int pair = 0; pair < kPairs; ++pair) {
        const TilePair& tiles = kTilePairs[pair];
        PaintTile(sheet, pair * 2 * kTile, tiles, tiles.lightA, 100 + pair * 2);
        PaintTile(sheet, pair * 2 * kTile + kTile, tiles, tiles.lightB, 101 + pair * 2);
    }
    return WriteTga(sheet, dir + "/checkertextures2.tga", TgaChannels::kBgr);
}
