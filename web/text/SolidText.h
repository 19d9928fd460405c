#pragma once

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <memory>
#include <vector>

// A font opened at one point size that draws Latin-1 text the way the desktop game's SDL_ttf
// 2.0.11 draws it solid: the same surface size, palette, colour key and pixels, so that the
// browser's frames equal the desktop's. Only the plain style the game uses: no synthetic bold,
// italic, underline or outline, and only scalable fonts.
class SolidText {
public:
    // Null, with SDL's error text set, when the file cannot be read or holds no scalable font.
    static std::unique_ptr<SolidText> Open(const char* path, int points);
    // The same from an open file, read whole from its start; the file stays open.
    static std::unique_ptr<SolidText> Open(SDL_RWops* file, int points);
    ~SolidText();
    SolidText(const SolidText&) = delete;
    SolidText& operator=(const SolidText&) = delete;

    // A new 8-bit surface the caller frees: pixel 0 the colour key, pixel 1 the ink. Null with
    // SDL's error text set when the text has no width (an empty string) or a glyph fails.
    SDL_Surface* Render(const char* latin1Text, SDL_Color ink);

    // The size Render's surface would have; false when a glyph's outline fails to load.
    bool Size(const char* latin1Text, int* width, int* height);

private:
    // A glyph as the text is laid out with it: whole pixels, y up from the baseline, and its
    // one-bit picture, one byte a pixel.
    struct Glyph {
        FT_UInt index = 0;
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        bool drawn = false;  // false when the outline would not turn into pixels
        int columns = 0;
        int rows = 0;
        std::vector<Uint8> ink;  // rows * columns, 1 where the glyph covers the pixel
    };

    SolidText(FT_Library library, FT_Face face, std::vector<FT_Byte> fileBytes);
    const Glyph* GlyphFor(unsigned char character);
    int KerningPixels(FT_UInt previous, FT_UInt next) const;
    void Draw(SDL_Surface* surface, const Glyph& glyph, int left) const;

    FT_Library library;
    FT_Face face;
    std::vector<FT_Byte> fileBytes;  // FreeType reads the face from here while it is open
    int ascent = 0;                  // pixels above the baseline
    int height = 0;                  // pixels, the baseline row included
    bool kerns = false;
    static constexpr int kLatin1Characters = 256;
    std::array<std::unique_ptr<Glyph>, kLatin1Characters> glyphs;
};
