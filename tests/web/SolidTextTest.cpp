// The browser build draws the game's text with SolidText on FreeType, the desktop with SDL_ttf.
// The player must not see the difference: every surface SolidText makes is held to the one
// SDL_ttf makes from the same font and size, and so is what each puts on a 32-bit screen.

#include <gtest/gtest.h>

#include "SolidText.h"
// The desktop's own SDL_ttf, named by its folder: the browser's stand-in shares the file name.
#include <SDL/SDL_ttf.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFontFile = "Resources/SIPLDB__.TTF";
constexpr int kGamePoints = 24;
// The game's font has no kerning table, so SDL_ttf never kerns it; this one has (from Debian's
// fonts-dejavu-core) and keeps the kerning honest should the game's font ever change.
constexpr const char* kKerningFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// What the game writes, then what could go wrong around it.
const std::vector<std::string> kGameTexts = {
    "CLICK HERE TO PLAY!",
    "Version 1.xx",
    "*** GAME PAUSED ***",
    "CLICK HERE TO CONTINUE!",
};
const std::vector<std::string> kOtherTexts = {
    "AV",
    "To",
    "Wa",
    "AVAVA Tow Wave",  // kerning pairs
    "gjpqy",
    "jump",  // descenders; a first glyph left of its origin
    "0123456789",
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "W",
    " ",
    "   ",
    "a b",
    "\x01\x7f",
    "A\x03V",
    "\x81\x9f",                                               // characters the font lacks
    "\xc0\xc9\xd6\xdc\xdf\xe9\xf1\xff \xa9\xae\xb0\xb5\xbf",  // Latin-1 beyond ASCII
};
constexpr char kLackedCharacters[] = {'\x01', '\x03', '\x7f', '\x81', '\x9f'};

// The game's inks, written as it writes them: 0xRRGGBB.
const std::vector<Uint32> kInks = {0x00FF00, 0x666666, 0xFFFFFF};

SDL_Color ColourOf(Uint32 rgb) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb),
            0};
}

std::vector<std::string> AllTexts() {
    std::vector<std::string> texts = kGameTexts;
    texts.insert(texts.end(), kOtherTexts.begin(), kOtherTexts.end());
    return texts;
}

// The same font opened by both: SDL_ttf's and ours.
struct FontPair {
    explicit FontPair(int points, const char* file = kFontFile)
        : desktop(TTF_OpenFont(file, points)), browser(SolidText::Open(file, points)) {}
    ~FontPair() { TTF_CloseFont(desktop); }
    TTF_Font* desktop;
    std::unique_ptr<SolidText> browser;
};

bool HasKerningTable(const char* file) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool kerns = false;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file, 0, &face) == 0) {
        kerns = FT_HAS_KERNING(face);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return kerns;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
SurfacePtr Own(SDL_Surface* surface) {
    return SurfacePtr(surface, &SDL_FreeSurface);
}

std::string FormatDifference(const SDL_PixelFormat* expected, const SDL_PixelFormat* actual) {
    std::ostringstream out;
    if (expected->BitsPerPixel != actual->BitsPerPixel) out << "depth ";
    if (expected->Rmask != actual->Rmask || expected->Gmask != actual->Gmask ||
        expected->Bmask != actual->Bmask || expected->Amask != actual->Amask) {
        out << "masks ";
    }
    if (expected->colorkey != actual->colorkey) out << "colour key ";
    if (expected->alpha != actual->alpha) out << "surface alpha ";
    const SDL_Palette* want = expected->palette;
    const SDL_Palette* got = actual->palette;
    if ((want == nullptr) != (got == nullptr)) return out.str() + "palette presence";
    if (want == nullptr) return out.str();
    if (want->ncolors != got->ncolors) return out.str() + "palette size";
    for (int i = 0; i < want->ncolors; ++i) {
        const SDL_Color& a = want->colors[i];
        const SDL_Color& b = got->colors[i];
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.unused != b.unused) {
            out << "palette entry " << i;
            break;
        }
    }
    return out.str();
}

// Empty when both surfaces are the same in every way the screen can tell; else the first
// difference found.
std::string Difference(const SDL_Surface* expected, const SDL_Surface* actual) {
    if (expected == nullptr || actual == nullptr) {
        return expected == actual ? "" : expected ? "no surface made" : "a surface where none is";
    }
    std::ostringstream out;
    if (expected->w != actual->w || expected->h != actual->h || expected->pitch != actual->pitch) {
        out << "size " << actual->w << "x" << actual->h << " pitch " << actual->pitch << ", not "
            << expected->w << "x" << expected->h << " pitch " << expected->pitch;
        return out.str();
    }
    if (expected->flags != actual->flags) out << "flags ";
    out << FormatDifference(expected->format, actual->format);
    const int bytesPerPixel = expected->format->BytesPerPixel;
    const int rowBytes = expected->w * bytesPerPixel;
    for (int y = 0; y < expected->h; ++y) {
        const auto* want = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
        const auto* got = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
        for (int i = 0; i < rowBytes; ++i) {
            if (want[i] == got[i]) continue;
            out << "pixel (" << i / bytesPerPixel << ", " << y << ")";
            return out.str();
        }
    }
    return out.str();
}

// The text surface blitted as the game blits it, onto black 32 bits like its screen, with a
// margin so that nothing is clipped.
SurfacePtr OnScreen(SDL_Surface* text) {
    constexpr int kMargin = 3;  // pixels
    constexpr Uint32 kRed = 0x00FF0000;
    constexpr Uint32 kGreen = 0x0000FF00;
    constexpr Uint32 kBlue = 0x000000FF;
    SurfacePtr screen = Own(SDL_CreateRGBSurface(
        SDL_SWSURFACE, text->w + 2 * kMargin, text->h + 2 * kMargin, 32, kRed, kGreen, kBlue, 0));
    SDL_Rect where = {kMargin, kMargin, 0, 0};
    SDL_BlitSurface(text, nullptr, screen.get(), &where);
    return screen;
}

std::string Visible(const std::string& text) {
    std::ostringstream out;
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            out << c;
        } else {
            out << "\\x" << std::hex << int(c) << std::dec;
        }
    }
    return "\"" + out.str() + "\"";
}

class WebSolidText : public testing::Test {
protected:
    static void SetUpTestSuite() { TTF_Init(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // Every text in every ink, as a surface and as it lands on the screen.
    static void ExpectSameDrawing(FontPair& fonts, const std::vector<std::string>& texts) {
        ASSERT_NE(fonts.desktop, nullptr) << TTF_GetError();
        ASSERT_NE(fonts.browser, nullptr) << TTF_GetError();
        for (const std::string& text : texts) {
            for (const Uint32 ink : kInks) {
                SCOPED_TRACE(Visible(text) + " in " + std::to_string(ink));
                const SurfacePtr desktop =
                    Own(TTF_RenderText_Solid(fonts.desktop, text.c_str(), ColourOf(ink)));
                const SurfacePtr browser = Own(fonts.browser->Render(text.c_str(), ColourOf(ink)));
                ASSERT_NE(desktop, nullptr) << TTF_GetError();
                EXPECT_EQ(Difference(desktop.get(), browser.get()), "");
                if (browser == nullptr) continue;
                EXPECT_EQ(Difference(OnScreen(desktop.get()).get(), OnScreen(browser.get()).get()),
                          "");
            }
        }
    }
};

TEST_F(WebSolidText, TheMissingCharacterCasesAreMissingFromTheFont) {
    FontPair fonts(kGamePoints);
    ASSERT_NE(fonts.desktop, nullptr) << TTF_GetError();
    for (const char c : kLackedCharacters) {
        EXPECT_EQ(TTF_GlyphIsProvided(fonts.desktop, static_cast<unsigned char>(c)), 0) << int(c);
    }
}

TEST_F(WebSolidText, SizesMatchSdlTtf) {
    FontPair fonts(kGamePoints);
    ASSERT_NE(fonts.browser, nullptr) << TTF_GetError();
    std::vector<std::string> texts = AllTexts();
    texts.push_back("");
    for (const std::string& text : texts) {
        SCOPED_TRACE(Visible(text));
        int desktopWidth = -1, desktopHeight = -1, browserWidth = -2, browserHeight = -2;
        ASSERT_EQ(TTF_SizeText(fonts.desktop, text.c_str(), &desktopWidth, &desktopHeight), 0);
        ASSERT_TRUE(fonts.browser->Size(text.c_str(), &browserWidth, &browserHeight));
        EXPECT_EQ(browserWidth, desktopWidth);
        EXPECT_EQ(browserHeight, desktopHeight);
    }
}

TEST_F(WebSolidText, GameSizeSurfacesAndScreensMatchSdlTtf) {
    FontPair fonts(kGamePoints);
    ExpectSameDrawing(fonts, AllTexts());
}

// Other sizes round the font's metrics differently: a mistake in the rounding shows here even
// where the game's size happens to hide it.
TEST_F(WebSolidText, OtherSizesMatchSdlTtf) {
    constexpr int kOtherPoints[] = {9, 13, 37, 60};
    for (const int points : kOtherPoints) {
        SCOPED_TRACE(std::to_string(points) + " points");
        FontPair fonts(points);
        ExpectSameDrawing(fonts, AllTexts());
    }
}

TEST_F(WebSolidText, KernedFontMatchesSdlTtf) {
    ASSERT_FALSE(HasKerningTable(kFontFile));
    ASSERT_TRUE(HasKerningTable(kKerningFontFile));
    FontPair fonts(kGamePoints, kKerningFontFile);
    ExpectSameDrawing(fonts, AllTexts());
}

TEST_F(WebSolidText, EmptyTextFailsAsSdlTtfDoes) {
    FontPair fonts(kGamePoints);
    ASSERT_NE(fonts.browser, nullptr) << TTF_GetError();
    SDL_ClearError();
    const SurfacePtr desktop = Own(TTF_RenderText_Solid(fonts.desktop, "", ColourOf(kInks[0])));
    const std::string desktopError = TTF_GetError();
    SDL_ClearError();
    const SurfacePtr browser = Own(fonts.browser->Render("", ColourOf(kInks[0])));
    EXPECT_EQ(desktop, nullptr);
    EXPECT_EQ(browser, nullptr);
    EXPECT_NE(desktopError, "");
    EXPECT_EQ(TTF_GetError(), desktopError);
}

TEST_F(WebSolidText, UnreadableFontFailsAsSdlTtfDoes) {
    const char* kFiles[] = {"Resources/NoSuchFont.ttf", "Resources/Select.ogg"};
    for (const char* file : kFiles) {
        SCOPED_TRACE(file);
        SDL_ClearError();
        TTF_Font* desktop = TTF_OpenFont(file, kGamePoints);
        const std::string desktopError = TTF_GetError();
        TTF_CloseFont(desktop);
        SDL_ClearError();
        const std::unique_ptr<SolidText> browser = SolidText::Open(file, kGamePoints);
        EXPECT_EQ(desktop, nullptr);
        EXPECT_EQ(browser, nullptr);
        EXPECT_NE(desktopError, "");
        EXPECT_EQ(TTF_GetError(), desktopError);
    }
}

}  // namespace
