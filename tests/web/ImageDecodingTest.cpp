// The browser build's picture loading against the desktop's real SDL_image 1.2.12: the game's
// pictures, made-up pictures of the kinds SDL_image reads differently, and damaged files.
#include <SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ImageDecoding.h"

// stb_image_write's deflate and checksum, to make PNGs of every colour type.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

using Bytes = std::vector<Uint8>;

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// SDL keeps one last error message, so this has to run before another SDL call replaces it.
std::string DescribeFailure(const SDL_Surface* surface) {
    return surface != nullptr ? "loaded" : std::string("null: ") + SDL_GetError();
}

// Null surfaces and palette mismatches end the comparison at once, since going on would follow a
// null pointer. The other checks carry on after a failure, so one run reports every field that
// differs.
void ExpectSameSurface(const SDL_Surface* expected, const SDL_Surface* actual) {
    ASSERT_NE(expected, nullptr);
    ASSERT_NE(actual, nullptr);
    EXPECT_EQ(expected->w, actual->w);
    EXPECT_EQ(expected->h, actual->h);
    EXPECT_EQ(expected->pitch, actual->pitch);
    EXPECT_EQ(expected->flags, actual->flags);
    const SDL_PixelFormat& want = *expected->format;
    const SDL_PixelFormat& got = *actual->format;
    EXPECT_EQ(want.BitsPerPixel, got.BitsPerPixel);
    EXPECT_EQ(want.BytesPerPixel, got.BytesPerPixel);
    EXPECT_EQ(want.Rmask, got.Rmask);
    EXPECT_EQ(want.Gmask, got.Gmask);
    EXPECT_EQ(want.Bmask, got.Bmask);
    EXPECT_EQ(want.Amask, got.Amask);
    EXPECT_EQ(want.colorkey, got.colorkey);
    EXPECT_EQ(want.alpha, got.alpha);
    ASSERT_EQ(want.palette == nullptr, got.palette == nullptr);
    if (want.palette != nullptr) {
        ASSERT_EQ(want.palette->ncolors, got.palette->ncolors);
        for (int i = 0; i < want.palette->ncolors; ++i) {
            const SDL_Color& a = want.palette->colors[i];
            const SDL_Color& b = got.palette->colors[i];
            EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "palette entry " << i;
        }
    }
    // The checks above do not stop the test, and surfaces of unlike pitch or height have buffers
    // of unlike size, which the comparison below would overrun.
    if (expected->pitch != actual->pitch || expected->h != actual->h) return;
    const auto* a = static_cast<const Uint8*>(expected->pixels);
    const auto* b = static_cast<const Uint8*>(actual->pixels);
    // Whole rows are compared, padding included. SDL 1.2 rounds rows up to four bytes, so a
    // 9-pixel row at 8 bits takes 12 bytes, and the three spare ones must match too.
    const size_t size = static_cast<size_t>(expected->pitch) * expected->h;
    const auto differ = std::mismatch(a, a + size, b);
    // The offset divided by the pitch gives the row: with a pitch of 28, offset 30 is byte 2 of
    // row 1.
    EXPECT_EQ(differ.first, a + size) << "first differing byte at " << (differ.first - a);
}

// Real SDL_image and ours on the same file: both fail, or both give the same surface.
void ExpectLoadedAlike(const std::string& path) {
    SCOPED_TRACE(path);
    const Surface expected(IMG_Load(path.c_str()));
    const Surface actual(ImageDecoding::LoadFile(path.c_str()));
    // Two failures count as alike, and their error messages are not compared.
    ASSERT_EQ(expected == nullptr, actual == nullptr)
        << "SDL_image " << (expected ? "loaded" : "failed") << ", ours "
        << DescribeFailure(actual.get());
    if (expected) ExpectSameSurface(expected.get(), actual.get());
}

// A file that cannot be opened comes back empty, which is why callers check the size before they
// trust the bytes.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The name must end in the picture's extension: a TGA has no signature at its start, so SDL_image
// goes by the extension to recognise one. A file of the same name is overwritten.
std::string WriteTemporary(const std::string& name, const Bytes& bytes) {
    const std::string path = testing::TempDir() + "web_image_" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a loader opens the path.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// ---- The game's own pictures -----------------------------------------------------------------

const char* const kGamePictures[] = {
    "JewelSheet.tga",
    "alphaback1.tga",
    "checkertextures2.tga",
    "cursor1.tga",
    "dialogbox360-200.tga",
    "pointer2.tga",
    "target1.tga",
    "titlescreen6.jpg",
    "Sparkwynd1.bmp",
    "over1-hint1.png",
    "over2-newgame-pushed1.png",
    "over3-normal-pushed1.png",
    "over4-timetrial-pushed1.png",
    "over5-options-pushed1.png",
    "over6-quit-pushed1.png",
    "over7-normal-selected1.png",
    "over8-timetrial-selected1.png",
};

class WebImageGamePicture : public testing::TestWithParam<const char*> {};

// The path is relative, so the tests have to run from the folder that holds Resources.
TEST_P(WebImageGamePicture, LoadsAsSdlImageDoes) {
    ExpectLoadedAlike(std::string("Resources/") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(WebImageResources, WebImageGamePicture, testing::ValuesIn(kGamePictures));

// Checks the table both ways. Each picture found must be listed, and the equal count then shows
// that no listed picture is gone or entered twice. Extensions are matched by case, and subfolders
// are not searched.
TEST(WebImageGamePictures, TableHoldsEveryPictureInResources) {
    const std::vector<std::string> kinds = {".tga", ".jpg", ".png", ".bmp"};
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator("Resources")) {
        const std::string name = entry.path().filename().string();
        if (std::find(kinds.begin(), kinds.end(), entry.path().extension().string()) ==
            kinds.end()) {
            continue;
        }
        ++pictures;
        EXPECT_NE(std::find_if(std::begin(kGamePictures), std::end(kGamePictures),
                               [&](const char* listed) { return name == listed; }),
                  std::end(kGamePictures))
            << name;
    }
    EXPECT_EQ(pictures, static_cast<int>(std::size(kGamePictures)));
}

// ---- Made-up TGAs --------------------------------------------------------------------------

struct TgaCase {
    const char* name;
    int kind;  // 1 colour-mapped, 2 true colour, 3 grey; +8 run-length packed
    // 15 and 16 bits both take two bytes in the file.
    int pixelBits;
    int colourMapBits;  // 0: none
    bool topDown;
    // Bytes of free text between the header and the colour map, which a loader has to skip.
    int infoLength;
};

// Width, height and colour count must each fit in one byte, because MakeTga writes zero for their
// high bytes.
constexpr int kTgaWidth = 7;
constexpr int kTgaHeight = 5;
constexpr int kTgaColours = 6;

// Pixels in runs of three that wrap from row to row, so packets cross the rows' ends.
Bytes TgaPixel(const TgaCase& c, int index) {
    const int bytes = (c.pixelBits + 7) / 8;
    const int value = index / 3;
    Bytes pixel(bytes);
    // Neighbouring runs always differ in their first byte, so they never merge, and each channel
    // gets its own value. Pixel 3 has value 1, which at 24 bits gives 42, 113, 184.
    for (int i = 0; i < bytes; ++i) pixel[i] = static_cast<Uint8>(value * 37 + i * 71 + 5);
    // Keeps the index inside the six map entries, so value 7 becomes entry 1. The byte count is
    // tested too, because a true-colour case may carry a map it does not use.
    if (bytes == 1 && c.colourMapBits != 0) pixel[0] = static_cast<Uint8>(value % kTgaColours);
    return pixel;
}

// Packs the same pixels that the unpacked form writes one by one. The 35 pixels make eleven runs
// of three and a last run of two. Pixels 6 to 8 share a packet although a row is 7 wide, so a
// loader must carry a packet over into the next row.
void AppendRunLength(const TgaCase& c, Bytes* out) {
    const int count = kTgaWidth * kTgaHeight;
    constexpr int kMaxPacket = 128;
    for (int i = 0; i < count;) {
        int run = 1;
        while (i + run < count && run < kMaxPacket && TgaPixel(c, i + run) == TgaPixel(c, i)) ++run;
        if (run > 1) {
            // The top bit marks a run and the low seven bits hold its length less one: three
            // pixels give 0x82. This is also why a packet stops at 128 pixels.
            out->push_back(static_cast<Uint8>(0x80 | (run - 1)));
            const Bytes pixel = TgaPixel(c, i);
            out->insert(out->end(), pixel.begin(), pixel.end());
        } else {
            // A raw packet of one pixel: top bit clear, count less one is zero.
            out->push_back(0);
            const Bytes pixel = TgaPixel(c, i);
            out->insert(out->end(), pixel.begin(), pixel.end());
        }
        i += run;
    }
}

Bytes MakeTga(const TgaCase& c) {
    // Zero bits give zero bytes, so without a map the loop below writes nothing; 16 bits give two.
    const int mapBytes = (c.colourMapBits + 7) / 8;
    // The 18-byte TGA header, with two-byte fields low byte first. In the last byte 0x20 means the
    // top row comes first and the low four bits count the alpha bits, so a top-down 32-bit picture
    // has 0x28.
    Bytes out = {static_cast<Uint8>(c.infoLength),
                 static_cast<Uint8>(c.colourMapBits != 0),
                 static_cast<Uint8>(c.kind),
                 0,
                 0,
                 static_cast<Uint8>(c.colourMapBits ? kTgaColours : 0),
                 0,
                 static_cast<Uint8>(c.colourMapBits),
                 0,
                 0,
                 0,
                 0,
                 kTgaWidth,
                 0,
                 kTgaHeight,
                 0,
                 static_cast<Uint8>(c.pixelBits),
                 static_cast<Uint8>((c.topDown ? 0x20 : 0) | (c.pixelBits == 32 ? 8 : 0))};
    for (int i = 0; i < c.infoLength; ++i) out.push_back(static_cast<Uint8>('a' + i));
    for (int i = 0; i < kTgaColours * mapBytes; ++i) {
        // The fourth byte of 32-bit entries is alpha: entry 2's is below half, so it is the key.
        const bool alphaByte = mapBytes == 4 && i % 4 == 3;
        // Pixel values 2 and 8 both pick entry 2, so the keyed colour does appear in the picture.
        out.push_back(alphaByte ? (i / 4 == 2 ? 40 : 255) : static_cast<Uint8>(i * 29 + 3));
    }
    // Kinds 9, 10 and 11 are 1, 2 and 3 with this bit added.
    if (c.kind & 8) {
        AppendRunLength(c, &out);
    } else {
        for (int i = 0; i < kTgaWidth * kTgaHeight; ++i) {
            const Bytes pixel = TgaPixel(c, i);
            out.insert(out.end(), pixel.begin(), pixel.end());
        }
    }
    return out;
}

// The last case puts 18 bytes of colour map before true-colour pixels; a loader that did not skip
// them would shift the whole picture.
const TgaCase kTgaCases[] = {
    {"TrueColour24BottomUp", 2, 24, 0, false, 0},   {"TrueColour24TopDown", 2, 24, 0, true, 0},
    {"TrueColour32BottomUp", 2, 32, 0, false, 0},   {"RunLength32TopDown", 10, 32, 0, true, 0},
    {"RunLength24BottomUp", 10, 24, 0, false, 0},   {"TrueColour16", 2, 16, 0, true, 0},
    {"RunLength15", 10, 15, 0, false, 0},           {"WithInfoField", 2, 32, 0, true, 3},
    {"ColourMapped24", 1, 8, 24, true, 0},          {"ColourMapped32Keyed", 1, 8, 32, false, 0},
    {"ColourMapped16RunLength", 9, 8, 16, true, 0}, {"Grey", 3, 8, 0, true, 0},
    {"GreyRunLength", 11, 8, 0, false, 0},          {"TrueColourWithUnusedMap", 2, 24, 24, true, 0},
};

class WebImageMadeUpTga : public testing::TestWithParam<TgaCase> {};

TEST_P(WebImageMadeUpTga, LoadsAsSdlImageDoes) {
    ExpectLoadedAlike(WriteTemporary(std::string(GetParam().name) + ".tga", MakeTga(GetParam())));
}

// The names become test names, so they must be unique and hold only letters, digits and
// underscores. They also name the temporary files.
INSTANTIATE_TEST_SUITE_P(WebImageTga, WebImageMadeUpTga, testing::ValuesIn(kTgaCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Made-up PNGs --------------------------------------------------------------------------

struct PngCase {
    const char* name;
    // 0 grey, 2 colour, 3 indexed, 4 grey with alpha, 6 colour with alpha.
    int colourType;
    int bitDepth;
    Bytes transparency;  // tRNS data; empty for none
};

// Nine is no multiple of eight, so rows packed at 1, 2 or 4 bits end partway through a byte.
constexpr int kPngWidth = 9;
constexpr int kPngHeight = 4;
constexpr int kPaletteEntries = 5;

// Writes length, name, data and checksum, numbers high byte first. The length counts the data
// alone, while the checksum covers name and data, so the two are joined before it is taken.
void AppendChunk(Bytes* png, const char* name, const Bytes& data) {
    const auto length = static_cast<Uint32>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        png->push_back(static_cast<Uint8>(length >> shift));
    Bytes named(name, name + 4);
    named.insert(named.end(), data.begin(), data.end());
    const unsigned crc = stbiw__crc32(named.data(), static_cast<int>(named.size()));
    png->insert(png->end(), named.begin(), named.end());
    for (int shift = 24; shift >= 0; shift -= 8) png->push_back(static_cast<Uint8>(crc >> shift));
}

// Samples per pixel. Grey and indexed pictures have one and take the default.
int PngChannels(int colourType) {
    switch (colourType) {
        case 2:
            return 3;
        case 4:
            return 2;
        case 6:
            return 4;
        default:
            return 1;
    }
}

// The order of the chunks matters: PNG wants the palette before the transparency, and both before
// the pixel data.
Bytes MakePng(const PngCase& c) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The three closing zeros select deflate, the standard filter set and no interlacing.
    AppendChunk(&png, "IHDR",
                {0, 0, 0, kPngWidth, 0, 0, 0, kPngHeight, static_cast<Uint8>(c.bitDepth),
                 static_cast<Uint8>(c.colourType), 0, 0, 0});
    if (c.colourType == 3) {
        Bytes palette;
        for (int i = 0; i < kPaletteEntries * 3; ++i)
            palette.push_back(static_cast<Uint8>(i * 17 + 9));
        AppendChunk(&png, "PLTE", palette);
    }
    if (!c.transparency.empty()) AppendChunk(&png, "tRNS", c.transparency);
    // Rounds up to whole bytes: nine 4-bit pixels are 36 bits, so 5 bytes.
    const int rowBytes = (kPngWidth * PngChannels(c.colourType) * c.bitDepth + 7) / 8;
    Bytes raw;
    for (int y = 0; y < kPngHeight; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < rowBytes; ++x) {
            // Indexed samples stay within the palette: at most 2 bits, packed or not.
            const int value = (x * 53 + y * 91) & 0xFF;
            // Masking with 0x44 leaves each 4-bit index 0 or 4 and each 2-bit index 0 or 1, all
            // below the five palette entries.
            raw.push_back(static_cast<Uint8>(
                c.colourType == 3 ? (c.bitDepth == 8 ? value % kPaletteEntries : value & 0x44)
                                  : value));
        }
    }
    int compressedSize = 0;
    unsigned char* compressed =
        stbi_zlib_compress(raw.data(), static_cast<int>(raw.size()), &compressedSize, 8);
    AppendChunk(&png, "IDAT", Bytes(compressed, compressed + compressedSize));
    // The compressor hands over a buffer it allocated; the chunk above has already copied it.
    STBIW_FREE(compressed);
    AppendChunk(&png, "IEND", {});
    return png;
}

// For grey and colour, the transparency is one two-byte value per channel. {0, 53} is grey 53, the
// second pixel of the first row, and {0, 0, 0, 53, 0, 106} is the first pixel of Colour8. For
// indexed pictures it is one alpha per palette entry, and entries past its end are opaque.
const PngCase kPngCases[] = {
    {"Grey8", 0, 8, {}},
    {"Grey1", 0, 1, {}},
    {"Grey4", 0, 4, {}},
    {"Grey16", 0, 16, {}},
    {"Grey8TransparentLevel", 0, 8, {0, 53}},
    {"GreyAlpha8", 4, 8, {}},
    {"GreyAlpha16", 4, 16, {}},
    {"Colour8", 2, 8, {}},
    {"Colour16", 2, 16, {}},
    {"Colour8TransparentColour", 2, 8, {0, 0, 0, 53, 0, 106}},
    {"Colour16TransparentColour", 2, 16, {1, 2, 3, 4, 5, 6}},
    {"ColourAlpha8", 6, 8, {}},
    {"ColourAlpha16", 6, 16, {}},
    {"Indexed8", 3, 8, {}},
    {"Indexed4", 3, 4, {}},
    {"Indexed2OneTransparent", 3, 2, {255, 0, 255}},
    {"Indexed8AllOpaque", 3, 8, {255, 255}},
    {"Indexed8Translucent", 3, 8, {255, 128, 0}},
    {"Indexed8TwoTransparent", 3, 8, {0, 0}},
};

class WebImageMadeUpPng : public testing::TestWithParam<PngCase> {};

TEST_P(WebImageMadeUpPng, LoadsAsSdlImageDoes) {
    ExpectLoadedAlike(WriteTemporary(std::string(GetParam().name) + ".png", MakePng(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(WebImagePng, WebImageMadeUpPng, testing::ValuesIn(kPngCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No file name or type is given here, so the picture has to be recognised by its content.
TEST(WebImageDecoding, ReadsFromMemoryAsSdlImageDoes) {
    const Bytes file = ReadFile("Resources/over1-hint1.png");
    ASSERT_FALSE(file.empty());
    // SDL_RWFromConstMem reads the caller's bytes in place, so file must outlive both loads. Each
    // loader gets a source of its own, starting at the first byte.
    const Surface expected(
        IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1));
    const Surface actual(ImageDecoding::Load(
        SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), true, nullptr));
    ExpectSameSurface(expected.get(), actual.get());
}

// ---- Missing, short and damaged files ------------------------------------------------------

TEST(WebImageDecoding, MissingFileIsNull) {
    EXPECT_EQ(ImageDecoding::LoadFile("Resources/no-such-picture.png"), nullptr);
    // Checks only that there is a message, not how it is worded.
    EXPECT_STRNE(SDL_GetError(), "");
}

// SDL_RWFromFile returns null for a file it cannot open, and callers often pass its result
// straight on.
TEST(WebImageDecoding, NullSourceIsNull) {
    EXPECT_EQ(ImageDecoding::Load(nullptr, true, "png"), nullptr);
    EXPECT_STRNE(SDL_GetError(), "");
}

// BMP is left out: the browser reads it with SDL's own loader, which refuses some damaged
// headers that SDL_image's copy of it accepts; BmpShortHeaderIsNull checks it instead.
const char* const kOneOfEachKind[] = {"cursor1.tga", "checkertextures2.tga", "titlescreen6.jpg",
                                      "over1-hint1.png"};

TEST(WebImageDecoding, BmpShortHeaderIsNull) {
    const Bytes whole = ReadFile("Resources/Sparkwynd1.bmp");
    constexpr size_t kBmpHeaderBytes = 54;
    ASSERT_GT(whole.size(), kBmpHeaderBytes);
    // Starts at 2, the length of the BM signature, and stops one byte short of the full header: 14
    // bytes of file header and 40 of picture header.
    for (size_t length = 2; length < kBmpHeaderBytes; ++length) {
        const std::string path =
            WriteTemporary("short.bmp", Bytes(whole.begin(), whole.begin() + length));
        // Surface frees the picture if one is loaded after all.
        EXPECT_EQ(Surface(ImageDecoding::LoadFile(path.c_str())), nullptr) << length;
    }
}

// Cut short: inside the header, just after it, and halfway through the pixels. SDL_image keeps
// what a TGA, JPEG or BMP had before the cut and refuses a PNG; ours must do the same.
class WebImageShortFile : public testing::TestWithParam<const char*> {};

TEST_P(WebImageShortFile, LoadsAsSdlImageDoes) {
    const std::string name = GetParam();
    const Bytes whole = ReadFile("Resources/" + name);
    ASSERT_FALSE(whole.empty());
    // Lengths 17 and 18 fall on either side of the end of a TGA header. A picture listed in
    // kOneOfEachKind needs at least 200 bytes, as the copy below takes that many from its start.
    for (const size_t length : {size_t{0}, size_t{1}, size_t{2}, size_t{10}, size_t{17}, size_t{18},
                                size_t{40}, size_t{200}, whole.size() / 2, whole.size() - 1}) {
        // The length goes in front of the name so that the extension stays last.
        ExpectLoadedAlike(WriteTemporary(std::to_string(length) + "_" + name,
                                         Bytes(whole.begin(), whole.begin() + length)));
    }
}

INSTANTIATE_TEST_SUITE_P(WebImageShort, WebImageShortFile, testing::ValuesIn(kOneOfEachKind));

// Every byte of the first part of each file set to each of three values: whatever SDL_image
// makes of the damage, ours makes the same, and never reads outside the file or the surface.
class WebImageDamagedFile : public testing::TestWithParam<const char*> {};

// Makes up to 240 loads per picture, 80 positions with three values each. Some hit sizes: 0xFF in
// byte 13 of a TGA, the high byte of its width, asks for at least 65280 pixels across.
TEST_P(WebImageDamagedFile, LoadsAsSdlImageDoes) {
    const std::string name = GetParam();
    const Bytes whole = ReadFile("Resources/" + name);
    constexpr size_t kDamagedBytes = 80;
    ASSERT_GT(whole.size(), kDamagedBytes);
    for (size_t at = 0; at < kDamagedBytes; ++at) {
        for (const Uint8 value : {Uint8{0x00}, Uint8{0x7F}, Uint8{0xFF}}) {
            // A fresh copy each time, so that only one byte is ever wrong.
            Bytes damaged = whole;
            // Nothing would be damaged, and the whole picture is already compared by
            // WebImageGamePicture.
            if (damaged[at] == value) continue;
            damaged[at] = value;
            ExpectLoadedAlike(WriteTemporary("damaged_" + name, damaged));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WebImageDamaged, WebImageDamagedFile, testing::ValuesIn(kOneOfEachKind));

}  // namespace
