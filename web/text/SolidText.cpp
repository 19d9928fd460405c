#include "SolidText.h"

#include <algorithm>
#include <utility>

namespace {

// FreeType measures in 26.6 fixed point; SDL_ttf rounds to whole pixels with these two.
constexpr FT_Pos kSubpixels = 64;
int FloorPixels(FT_Pos value) {
    return static_cast<int>((value & -kSubpixels) / kSubpixels);
}
int CeilPixels(FT_Pos value) {
    return static_cast<int>(((value + kSubpixels - 1) & -kSubpixels) / kSubpixels);
}

// SDL_ttf's default hinting: FreeType's normal target, which puts the autohinter on a font
// without instructions of its own, as the game's is.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT;
constexpr FT_UInt kDotsPerInch = 0;  // FreeType's default, 72: one point is one pixel

constexpr Uint8 kKeyIndex = 0;  // the transparent palette entry, the text's background
constexpr Uint8 kInkIndex = 1;
constexpr Uint8 kHalfCovered = 0x80;  // a grey glyph pixel counts as ink from here on
constexpr int kBitsPerByte = 8;

// Reads the file through SDL, as SDL_ttf does.
bool ReadWholeFile(SDL_RWops* file, std::vector<FT_Byte>& bytes) {
    const int size = SDL_RWseek(file, 0, RW_SEEK_END);
    const bool seekable = size >= 0 && SDL_RWseek(file, 0, RW_SEEK_SET) == 0;
    if (seekable) bytes.resize(size);
    const bool whole = seekable && SDL_RWread(file, bytes.data(), 1, size) == size;
    if (!seekable) SDL_SetError("Can't seek in stream");
    if (seekable && !whole) SDL_SetError("Couldn't load font file");
    return whole;
}

// SDL_ttf takes the first Unicode map in the font's own order and otherwise keeps the one
// FreeType chose.
void ChooseUnicodeMap(FT_Face face) {
    constexpr FT_UShort kAppleUnicode = 0;
    constexpr FT_UShort kIso = 2;
    constexpr FT_UShort kWindows = 3;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        const bool unicode = (map->platform_id == kWindows && map->encoding_id <= 1) ||
                             (map->platform_id == kIso && map->encoding_id == 1) ||
                             map->platform_id == kAppleUnicode;
        if (unicode) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
}

// Null, with SDL's error set, unless the face is scalable and takes the size.
FT_Face OpenSizedFace(FT_Library library, const std::vector<FT_Byte>& bytes, int points) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face)) {
        SDL_SetError("Couldn't load font file");
        return nullptr;
    }
    ChooseUnicodeMap(face);
    const char* failure = nullptr;
    if (!FT_IS_SCALABLE(face)) {
        failure = "Font has no outlines to scale";
    } else if (FT_Set_Char_Size(face, 0, points * kSubpixels, kDotsPerInch, kDotsPerInch)) {
        failure = "Couldn't set font size";
    }
    if (failure == nullptr) return face;
    SDL_SetError("%s", failure);
    FT_Done_Face(face);
    return nullptr;
}

}  // namespace

std::unique_ptr<SolidText> SolidText::Open(const char* path, int points) {
    // A missing file leaves SDL's own message.
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) return nullptr;
    std::unique_ptr<SolidText> text = Open(file, points);
    SDL_RWclose(file);
    return text;
}

std::unique_ptr<SolidText> SolidText::Open(SDL_RWops* file, int points) {
    std::vector<FT_Byte> bytes;
    if (!ReadWholeFile(file, bytes)) return nullptr;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library)) {
        SDL_SetError("Couldn't init FreeType engine");
        return nullptr;
    }
    const FT_Face face = OpenSizedFace(library, bytes, points);
    if (face == nullptr) {
        FT_Done_FreeType(library);
        return nullptr;
    }
    return std::unique_ptr<SolidText>(new SolidText(library, face, std::move(bytes)));
}

SolidText::SolidText(FT_Library library, FT_Face face, std::vector<FT_Byte> fileBytes)
    : library(library), face(face), fileBytes(std::move(fileBytes)) {
    // The face's own ascender and descender, not its bounding box, with one row for the baseline.
    const FT_Fixed scale = face->size->metrics.y_scale;
    ascent = CeilPixels(FT_MulFix(face->ascender, scale));
    const int descent = CeilPixels(FT_MulFix(face->descender, scale));
    height = ascent - descent + 1;
    kerns = FT_HAS_KERNING(face);
}

SolidText::~SolidText() {
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

bool SolidText::Size(const char* latin1Text, int* width, int* height) {
    int penX = 0;
    int left = 0;
    int right = 0;
    int bottom = 0;
    FT_UInt previous = 0;
    for (const char* c = latin1Text; *c != '\0'; ++c) {
        const Glyph* glyph = GlyphFor(static_cast<unsigned char>(*c));
        if (glyph == nullptr) return false;
        penX += KerningPixels(previous, glyph->index);
        left = std::min(left, penX + glyph->minX);
        right = std::max(right, penX + std::max(glyph->advance, glyph->maxX));
        penX += glyph->advance;
        bottom = std::min(bottom, glyph->minY);
        previous = glyph->index;
    }
    if (width != nullptr) *width = right - left;
    // At least the font's height; deeper only for a glyph that reaches below its descender.
    if (height != nullptr) *height = std::max(ascent - bottom, this->height);
    return true;
}

SDL_Surface* SolidText::Render(const char* latin1Text, SDL_Color ink) {
    int width = 0;
    int height = 0;
    if (!Size(latin1Text, &width, &height) || width == 0) {
        SDL_SetError("Text has zero width");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
    if (surface == nullptr) return nullptr;
    // Only red, green and blue of the first two entries: the rest stay as SDL made them. The
    // background is the ink's opposite, never seen behind the colour key.
    SDL_Color* colours = surface->format->palette->colors;
    colours[kKeyIndex].r = 255 - ink.r;
    colours[kKeyIndex].g = 255 - ink.g;
    colours[kKeyIndex].b = 255 - ink.b;
    colours[kInkIndex].r = ink.r;
    colours[kInkIndex].g = ink.g;
    colours[kInkIndex].b = ink.b;
    SDL_SetColorKey(surface, SDL_SRCCOLORKEY, kKeyIndex);

    int penX = 0;
    FT_UInt previous = 0;
    for (const char* c = latin1Text; *c != '\0'; ++c) {
        const Glyph* glyph = GlyphFor(static_cast<unsigned char>(*c));
        if (glyph == nullptr || !glyph->drawn) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
        penX += KerningPixels(previous, glyph->index);
        // A first glyph that leans left of its origin moves the whole line right; one further
        // on only widens the surface (Size counted it) and is drawn where it stands.
        if (c == latin1Text && glyph->minX < 0) penX -= glyph->minX;
        Draw(surface, *glyph, penX + glyph->minX);
        penX += glyph->advance;
        previous = glyph->index;
    }
    return surface;
}

int SolidText::KerningPixels(FT_UInt previous, FT_UInt next) const {
    // A missing glyph (index 0) kerns with neither neighbour.
    if (!kerns || previous == 0 || next == 0) return 0;
    FT_Vector delta = {0, 0};
    FT_Get_Kerning(face, previous, next, FT_KERNING_DEFAULT, &delta);
    return FloorPixels(delta.x);
}

void SolidText::Draw(SDL_Surface* surface, const Glyph& glyph, int left) const {
    // The pixels are one run of bytes: a glyph past the right edge carries on at the start of
    // the next row, as SDL_ttf's does, and only the end of the run stops it. A byte before the
    // run's start (a later glyph kerned left of the surface on the top row) is left out.
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const long end = static_cast<long>(surface->pitch) * surface->h;
    const int top = ascent - glyph.maxY;
    for (int row = 0; row < glyph.rows; ++row) {
        const int y = top + row;
        if (y < 0 || y >= surface->h) continue;
        const long rowStart = static_cast<long>(y) * surface->pitch + left;
        const Uint8* inkRow = glyph.ink.data() + static_cast<long>(row) * glyph.columns;
        for (int column = 0; column < glyph.columns && rowStart + column < end; ++column) {
            if (rowStart + column >= 0) pixels[rowStart + column] |= inkRow[column];
        }
    }
}

const SolidText::Glyph* SolidText::GlyphFor(unsigned char character) {
    std::unique_ptr<Glyph>& cached = glyphs[character];
    if (cached) return cached.get();
    auto glyph = std::make_unique<Glyph>();
    // A character the font lacks gets glyph 0, the font's box for "missing".
    glyph->index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, glyph->index, kLoadFlags)) return nullptr;
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    glyph->minX = FloorPixels(metrics.horiBearingX);
    glyph->maxX = glyph->minX + CeilPixels(metrics.width);
    glyph->maxY = FloorPixels(metrics.horiBearingY);
    glyph->minY = glyph->maxY - CeilPixels(metrics.height);
    glyph->advance = CeilPixels(metrics.horiAdvance);

    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph->drawn =
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0 &&
        (bitmap.pixel_mode == FT_PIXEL_MODE_MONO || bitmap.pixel_mode == FT_PIXEL_MODE_GRAY);
    if (glyph->drawn) {
        // FreeType's picture can come out wider than the metrics' box; SDL_ttf cuts it there.
        glyph->columns = std::min<int>(bitmap.width, glyph->maxX - glyph->minX);
        glyph->rows = static_cast<int>(bitmap.rows);
        glyph->ink.resize(static_cast<size_t>(glyph->columns) * glyph->rows);
        const bool oneBit = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
        for (int row = 0; row < glyph->rows; ++row) {
            const unsigned char* source = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            Uint8* target = glyph->ink.data() + static_cast<long>(row) * glyph->columns;
            for (int column = 0; column < glyph->columns; ++column) {
                const bool covered =
                    oneBit ? (source[column / kBitsPerByte] >> (7 - column % kBitsPerByte)) & 1
                           : source[column] >= kHalfCovered;
                target[column] = covered ? kInkIndex : kKeyIndex;
            }
        }
    }
    cached = std::move(glyph);
    return cached.get();
}
