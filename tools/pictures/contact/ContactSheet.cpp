// contact_sheet RESOURCES_DIR OUTPUT_PNG: loads every generated picture with SDL_image, as the
// game does, and lays them out on one sheet with mock frames of the title and of play.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/pictures/Canvas.h"
#include "tools/pictures/ImageFiles.h"
#include "tools/pictures/Text.h"
#include "tools/pictures/contact/GameScenes.h"

namespace {
// The right-hand column decides this width: the checker under the doubled cursor strip starts at
// 810 and runs 624 pixels, to 1434.
constexpr int kSheetWidth = 1450;
constexpr int kSheetHeight = 2100;
constexpr int kMargin = 10;
constexpr int kLabelSpace = 26;  // pixels above each item for its label
constexpr Uint32 kSheetGrey = 0x202026;

// The game's six background tints, in the order it cycles through them.
constexpr std::array<Tint, 6> kTints = {{{0.42f, 0.33f, 0.26f},
                                         {0.95f, 0.6f, 0.5f},
                                         {0.35f, 0.35f, 0.7f},
                                         {0.8f, 0.8f, 0.8f},
                                         {0.95f, 0.8f, 0.4f},
                                         {0.3f, 0.7f, 0.3f}}};

// A caption waiting to be drawn. x and y give the start of its baseline in sheet pixels.
struct Label {
    std::string text;
    int x;
    int y;
};

// Gathers pictures on an SDL surface and turns the result into a PNG. SDL does the blits, while
// cairo draws the text, so captions are only stored until Write. The destructor frees the surface,
// so pass the sheet by reference.
class Sheet {
public:
    Sheet() : surface(NewScreen(kSheetWidth, kSheetHeight)) {
        SDL_FillRect(surface, nullptr, kSheetGrey);
    }
    ~Sheet() { SDL_FreeSurface(surface); }

    // Blits picture at (x, y), scaled up by a whole factor, over what is there.
    void Place(SDL_Surface* picture, int x, int y, int scale, const std::string& label) {
        // Scaled hands back the picture itself at scale 1, so only a separate copy is freed below.
        // The picture stays the caller's.
        SDL_Surface* scaled = Scaled(picture, scale);
        SDL_Rect where = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        SDL_BlitSurface(scaled, nullptr, surface, &where);
        if (scaled != picture) SDL_FreeSurface(scaled);
        // The baseline lies in the strip that kLabelSpace keeps free: an item at y 26 gets its
        // caption at 18.
        labels.push_back({label, x, y - 8});
    }

    // A checkerboard under a transparent picture shows where it is see-through.
    void Checker(int x, int y, int width, int height) {
        constexpr int kSquare = 8;
        for (int top = 0; top < height; top += kSquare) {
            for (int left = 0; left < width; left += kSquare) {
                // Squares in the last row and column are cut to what is left, so a size that isn't
                // a multiple of 8 doesn't spill over.
                SDL_Rect square = {static_cast<Sint16>(x + left), static_cast<Sint16>(y + top),
                                   static_cast<Uint16>(std::min(kSquare, width - left)),
                                   static_cast<Uint16>(std::min(kSquare, height - top))};
                // left and top are multiples of 8, so the quotient counts squares and its parity
                // alternates both ways: (8, 0) gives 1, the light grey, and (8, 8) gives 2, the
                // dark one.
                SDL_FillRect(surface, &square, ((left + top) / kSquare) % 2 ? 0x9A9AA2 : 0x70707A);
            }
        }
    }

    void Fill(int x, int y, int width, int height, Uint32 colour) {
        SDL_Rect box = {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(width),
                        static_cast<Uint16>(height)};
        SDL_FillRect(surface, &box, colour);
    }

    // Copies the surface to a canvas of the same size, then draws the captions over it, so no
    // picture can cover one. The result is that of WritePng.
    bool Write(const std::string& path) const {
        Canvas canvas(kSheetWidth, kSheetHeight);
        for (int y = 0; y < kSheetHeight; ++y) {
            // pitch counts bytes and may exceed four times the width, so the row is found in bytes
            // before the cast to pixels.
            const Uint32* source = reinterpret_cast<const Uint32*>(
                static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
            uint32_t* row = canvas.Row(y);
            // The surface has no alpha channel, so its top byte carries no meaning. Setting it to
            // 0xFF makes the pixel opaque, and an opaque colour needs no premultiplying for cairo.
            for (int x = 0; x < kSheetWidth; ++x) row[x] = 0xFF000000u | (source[x] & 0xFFFFFF);
        }
        // cairo has to be told about pixels written directly before it draws on them.
        canvas.MarkDirty();
        cairo_t* cr = canvas.Context();
        TextStyle style;
        style.size = 15.0;
        for (const Label& label : labels) {
            TextPath(cr, label.text.c_str(), style, label.x, label.y);
            cairo_set_source_rgb(cr, 0.85, 0.85, 0.9);
            cairo_fill(cr);
        }
        return WritePng(canvas, path);
    }

    SDL_Surface* Surface() const { return surface; }

private:
    // Enlarges by repeating pixels, so edges stay hard. The picture is first copied to 32 bits
    // with known masks, which lets the loop move whole pixels whatever format was loaded. scale
    // must be at least 1; above 1 the result is a new surface for the caller to free.
    static SDL_Surface* Scaled(SDL_Surface* picture, int scale) {
        if (scale == 1) return picture;
        SDL_Surface* source = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32,
                                                   0xFF0000, 0xFF00, 0xFF, 0xFF000000);
        SDL_SetAlpha(picture, 0, 0);  // copy the alpha channel itself, not a blend
        SDL_BlitSurface(picture, nullptr, source, nullptr);
        // The caller keeps the picture, so blending is switched back on if it has an alpha
        // channel.
        SDL_SetAlpha(picture, picture->format->Amask ? SDL_SRCALPHA : 0, 255);
        SDL_Surface* scaled =
            SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w * scale, picture->h * scale, 32,
                                 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
        for (int y = 0; y < scaled->h; ++y) {
            Uint32* out =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(scaled->pixels) + y * scaled->pitch);
            const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(source->pixels) +
                                                               (y / scale) * source->pitch);
            // Whole-number division repeats the source pixel: at scale 4, x 0 to 3 read in[0] and
            // x 4 to 7 read in[1].
            for (int x = 0; x < scaled->w; ++x) out[x] = in[x / scale];
        }
        SDL_FreeSurface(source);
        // A picture without alpha should cover what lies below it, so its enlarged copy, which
        // does have an alpha channel, is blitted without blending.
        if (!picture->format->Amask) SDL_SetAlpha(scaled, 0, 255);
        return scaled;
    }

    SDL_Surface* surface;
    std::vector<Label> labels;
};

// One screen serves all four scenes, because each Compose call clears it first and Place copies
// its pixels at once. The upper scenes end at 26 + 480 = 506, which leaves 30 pixels for the
// captions of the row at 536.
void PlaceScenes(Sheet& sheet, const GamePictures& pictures, const std::string& font) {
    SDL_Surface* screen = NewScreen(640, 480);
    ComposeTitle(pictures, font, screen);
    sheet.Place(screen, kMargin, kLabelSpace, 1, "Title screen, with the game's texts");
    ComposeBoard(pictures, 0, kTints[0], true, screen);
    sheet.Place(screen, 680, kLabelSpace, 1,
                "First board: tile pair 0, first tint; hint under the pointer");
    ComposeBoard(pictures, 2, kTints[2], false, screen);
    sheet.Place(screen, kMargin, 536, 1, "Tile pair 2, third tint");
    ComposeBoard(pictures, 4, kTints[5], false, screen);
    sheet.Place(screen, 680, 536, 1, "Tile pair 4, sixth tint");
    SDL_FreeSurface(screen);
}

void PlaceSheets(Sheet& sheet, const GamePictures& pictures) {
    // The lower scenes end at 536 + 480 = 1016, and 30 more pixels make room for captions.
    constexpr int kTop = 1046;
    // The jewel sheet over the first board's tint, as the jewels are seen in play.
    SDL_Surface* underlay = NewScreen(780, 728);
    // Odd rows shift by one tile of 52 pixels, which turns the pairs into a checkerboard. Pairs
    // start at -52, 52, 156 in even rows and at 0, 104, 208 in odd ones; SDL clips what falls
    // outside.
    for (int y = 0; y < 728; y += 52) {
        for (int x = 0; x < 780; x += 104) {
            SDL_Surface* swatch = TintedTilePair(pictures, 0, kTints[0]);
            SDL_Rect where = {static_cast<Sint16>(x + ((y / 52) % 2 ? 52 : 0) - 52),
                              static_cast<Sint16>(y), 0, 0};
            // SDL writes the clipped rectangle back into where, so it is set afresh for the second
            // blit.
            SDL_BlitSurface(swatch, nullptr, underlay, &where);
            where = {static_cast<Sint16>(x + ((y / 52) % 2 ? 52 : 0) + 52), static_cast<Sint16>(y),
                     0, 0};
            SDL_BlitSurface(swatch, nullptr, underlay, &where);
            SDL_FreeSurface(swatch);
        }
    }
    SDL_BlitSurface(pictures.jewels, nullptr, underlay, nullptr);
    sheet.Place(underlay, kMargin, kTop, 1, "JewelSheet.tga: selected row, hover row per kind");
    SDL_FreeSurface(underlay);

    constexpr int kRight = 810;
    // The checker goes down before the picture and matches its doubled size, 312 by 52 at scale 2.
    sheet.Checker(kRight, kTop, 624, 104);
    sheet.Place(pictures.cursor, kRight, kTop, 2, "target1.tga (x2)");
    for (int pair = 0; pair < 5; ++pair) {
        for (int tint = 0; tint < 3; ++tint) {
            // Takes tints 0, 2 and 4, which the caption counts from one. Steps of 110 and 56 leave
            // small gaps between swatches of 104 by 52.
            SDL_Surface* swatch = TintedTilePair(pictures, pair, kTints[tint * 2]);
            sheet.Place(swatch, kRight + tint * 110, kTop + 150 + pair * 56, 1,
                        pair == 0 && tint == 0 ? "Tile pairs under tints 1, 3, 5" : "");
            SDL_FreeSurface(swatch);
        }
    }
    sheet.Place(pictures.tiles, kRight, kTop + 460, 1, "checkertextures2.tga");
    sheet.Checker(kRight, kTop + 540, 128, 128);
    sheet.Place(pictures.arrow, kRight, kTop + 540, 2, "cursor1, pointer2 (x2)");
    sheet.Checker(kRight + 140, kTop + 540, 128, 128);
    sheet.Place(pictures.hand, kRight + 140, kTop + 540, 2, "");
    // The icon is opaque, so it needs no checker. At 32 pixels, scale 4 makes it 128, as large as
    // the squares beside it.
    sheet.Place(pictures.icon, kRight + 290, kTop + 540, 4, "Sparkwynd1.bmp (x4)");
    sheet.Checker(kMargin, 1810, 360, 200);
    sheet.Place(pictures.dialog, kMargin, 1810, 1, "dialogbox360-200.tga");
}

void PlaceOverlays(Sheet& sheet, const std::string& dir) {
    static const char* const kFiles[] = {
        "over2-newgame-pushed1.png",    "over5-options-pushed1.png",   "over6-quit-pushed1.png",
        "over3-normal-pushed1.png",     "over4-timetrial-pushed1.png", "over7-normal-selected1.png",
        "over8-timetrial-selected1.png"};
    // Starts level with the dialog box and 30 pixels to the right of its edge at 370.
    int y = 1810;
    int x = 400;
    for (const char* file : kFiles) {
        SDL_Surface* overlay = IMG_Load((dir + "/" + file).c_str());
        // A file that fails to load is skipped without ending the run, and the next one takes its
        // place.
        if (overlay == nullptr) continue;
        sheet.Place(overlay, x, y, 1, file);
        y += overlay->h + kLabelSpace;
        // Starts a new column once the next top would pass 2080, close to the sheet's lower edge
        // at 2100.
        if (y > 2080) {
            y = 1810;
            x += 260;
        }
        SDL_FreeSurface(overlay);
    }
    SDL_Surface* hint = IMG_Load((dir + "/over1-hint1.png").c_str());
    if (hint != nullptr) {
        sheet.Place(hint, 960, 1810, 2, "over1-hint1.png (x2)");
        SDL_FreeSurface(hint);
    }
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RESOURCES_DIR OUTPUT_PNG\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // No SDL subsystem is started, since all drawing goes to surfaces in memory and no window
    // opens. SDL_ttf must be ready before ComposeTitle opens its font.
    if (SDL_Init(0) < 0 || TTF_Init() < 0) return 1;
    GamePictures pictures;
    // The scenes use the pictures without checking them for null, so the run stops here if one is
    // missing.
    if (!pictures.Load(dir)) return 1;
    Sheet sheet;
    PlaceScenes(sheet, pictures, dir + "/SIPLDB__.TTF");
    PlaceSheets(sheet, pictures);
    PlaceOverlays(sheet, dir);
    // Comes last because the captions collected by the three calls above are drawn only now.
    const bool written = sheet.Write(argv[2]);
    TTF_Quit();
    SDL_Quit();
    return written ? 0 : 1;
}
