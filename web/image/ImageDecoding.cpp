#include "ImageDecoding.h"

#include <jpeglib.h>
#include <strings.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

// stb_image for PNG alone, every function private to this file so nothing clashes with the
// libraries linked beside it; its dimension limit is libpng's, which the desktop reads with.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 1000000
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace ImageDecoding {
namespace {

// Larger pictures are refused rather than allocated: the browser's heap cannot grow past a few
// hundred megabytes, and a damaged header can claim gigabytes. The game's largest is 1.2 MB.
constexpr size_t kMaxPictureBytes = size_t{1} << 28;

SDL_Surface* Fail(const char* message) {
    SDL_SetError("%s", message);
    return nullptr;
}

bool FitsInMemory(size_t width, size_t height, size_t bytesPerPixel) {
    return height == 0 || width * bytesPerPixel <= kMaxPictureBytes / height;
}

// SDL 1.2 keeps a surface's pitch in 16 bits; a wider row would not fit its own buffer.
bool RowsFit(const SDL_Surface* surface) {
    return surface->w * surface->format->BytesPerPixel <= surface->pitch;
}

SDL_Surface* NewSurface(int width, int height, int bitsPerPixel, Uint32 red, Uint32 green,
                        Uint32 blue, Uint32 alpha) {
    constexpr int kBitsPerByte = 8;
    if (!FitsInMemory(width, height, (bitsPerPixel + kBitsPerByte - 1) / kBitsPerByte)) {
        return Fail("Out of memory");
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bitsPerPixel, red, green, blue, alpha);
    if (surface == nullptr) return Fail("Out of memory");
    if (!RowsFit(surface)) {
        SDL_FreeSurface(surface);
        return Fail("Out of memory");
    }
    return surface;
}

Uint8* Row(SDL_Surface* surface, int y) {
    return static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
}

// The file's bytes read front to back the way SDL_image reads a file: a read that runs past
// the end still copies what is there, as fread does, and reports the shortfall.
class ByteReader {
public:
    explicit ByteReader(const std::vector<Uint8>& bytes) : bytes_(bytes) {}

    bool Read(void* to, size_t count) {
        const size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
        const size_t copied = count < available ? count : available;
        if (copied > 0) std::memcpy(to, bytes_.data() + position_, copied);
        position_ += copied;
        return copied == count;
    }

    // A file may seek past its end; reads there simply find nothing.
    void Skip(size_t count) { position_ += count; }

private:
    const std::vector<Uint8>& bytes_;
    size_t position_ = 0;
};

// ---- TGA -----------------------------------------------------------------------------------

constexpr size_t kTgaHeaderBytes = 18;
constexpr Uint8 kTgaIndexed = 1;
constexpr Uint8 kTgaTrueColour = 2;
constexpr Uint8 kTgaGrey = 3;
constexpr Uint8 kTgaRunLength = 8;  // added to a kind: the same pixels, run-length packed
constexpr Uint8 kTgaInterleaved = 0xC0;
constexpr Uint8 kTgaRightToLeft = 0x10;
constexpr Uint8 kTgaTopDown = 0x20;
constexpr int kMaxTgaColours = 256;
constexpr Uint8 kTgaRunPacket = 0x80;
constexpr Uint8 kTgaPacketCount = 0x7F;
constexpr Uint8 kTgaOpaqueFrom = 128;  // palette alpha below this makes that entry the colour key

int Little16(const Uint8* bytes) {
    return bytes[0] | bytes[1] << 8;
}

struct TgaHeader {
    int infoLength;
    bool hasColourMap;
    int kind;
    int colourCount;
    int colourMapBits;
    int width;
    int height;
    int pixelBits;
    int flags;
};

TgaHeader ParseTgaHeader(const Uint8 (&raw)[kTgaHeaderBytes]) {
    return TgaHeader{raw[0],
                     raw[1] != 0,
                     raw[2],
                     Little16(raw + 5),
                     raw[7],
                     Little16(raw + 12),
                     Little16(raw + 14),
                     raw[16],
                     raw[17]};
}

struct TgaLayout {
    bool runLength = false;
    bool indexed = false;
    bool grey = false;
    int bytesPerPixel = 0;
    Uint32 red = 0, green = 0, blue = 0, alpha = 0;
};

// SDL_image's TGA subset: 8-bit colour-mapped or grey, 15/16/24/32-bit true colour, stored
// left to right without interleaving. False for anything else.
bool ChooseTgaLayout(const TgaHeader& header, TgaLayout* layout) {
    layout->runLength = (header.kind & kTgaRunLength) != 0;
    switch (header.kind & ~kTgaRunLength) {
        case kTgaIndexed:
            if (!header.hasColourMap || header.pixelBits != 8 ||
                header.colourCount > kMaxTgaColours) {
                return false;
            }
            layout->indexed = true;
            break;
        case kTgaTrueColour:
            break;
        case kTgaGrey:
            if (header.pixelBits != 8) return false;
            layout->indexed = layout->grey = true;
            break;
        default:
            return false;
    }
    layout->bytesPerPixel = (header.pixelBits + 7) >> 3;
    switch (header.pixelBits) {
        case 8:
            if (!layout->indexed) return false;
            break;
        case 15:
        case 16:  // five bits a channel either way; the sixteenth bit is not read as alpha
            layout->red = 0x7C00;
            layout->green = 0x03E0;
            layout->blue = 0x001F;
            break;
        case 32:
            layout->alpha = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 0xFF000000 : 0x000000FF;
            [[fallthrough]];
        case 24: {
            const int shift = header.pixelBits == 32 ? 0 : 8;
            const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
            layout->red = little ? 0x00FF0000 : 0x0000FF00 >> shift;
            layout->green = little ? 0x0000FF00 : 0x00FF0000 >> shift;
            layout->blue = little ? 0x000000FF : 0xFF000000 >> shift;
            break;
        }
        default:
            return false;
    }
    return (header.flags & kTgaInterleaved) == 0 && (header.flags & kTgaRightToLeft) == 0;
}

void ReadTgaColourMap(const TgaHeader& header, const TgaLayout& layout, ByteReader& in,
                      SDL_Surface* surface) {
    const int entryBytes = (header.colourMapBits + 7) >> 3;
    const size_t mapBytes = static_cast<size_t>(header.colourCount) * entryBytes;
    if (!layout.indexed || layout.grey) {
        in.Skip(mapBytes);
        return;
    }
    std::vector<Uint8> map(mapBytes, 0);
    in.Read(map.data(), mapBytes);
    SDL_Palette* palette = surface->format->palette;
    palette->ncolors = header.colourCount;
    int colourKey = -1;
    const Uint8* entry = map.data();
    for (int i = 0; i < header.colourCount; ++i) {
        SDL_Color& colour = palette->colors[i];
        if (header.colourMapBits == 15 || header.colourMapBits == 16) {
            const int packed = Little16(entry);
            entry += 2;
            colour.r = (packed >> 7) & 0xF8;
            colour.g = (packed >> 2) & 0xF8;
            colour.b = static_cast<Uint8>(packed << 3);
        } else if (header.colourMapBits == 24 || header.colourMapBits == 32) {
            colour.b = *entry++;
            colour.g = *entry++;
            colour.r = *entry++;
            if (header.colourMapBits == 32 && *entry++ < kTgaOpaqueFrom) colourKey = i;
        }
    }
    if (colourKey >= 0) SDL_SetColorKey(surface, SDL_SRCCOLORKEY, colourKey);
}

void UseGreyRamp(SDL_Surface* surface) {
    SDL_Palette* palette = surface->format->palette;
    palette->ncolors = kMaxTgaColours;
    for (int i = 0; i < kMaxTgaColours; ++i) {
        palette->colors[i].r = palette->colors[i].g = palette->colors[i].b = static_cast<Uint8>(i);
    }
}

// Run-length packets may run on from one row into the next, so the packet in progress is kept
// between rows. A file that ends early leaves the rest of the picture as allocated: zero.
class TgaRuns {
public:
    TgaRuns(ByteReader& in, int bytesPerPixel) : in_(in), bytesPerPixel_(bytesPerPixel) {}

    bool ReadRow(Uint8* row, int width) {
        int x = 0;
        while (x < width) {
            if (literal_ > 0) {
                const int n = literal_ < width - x ? literal_ : width - x;
                in_.Read(row + x * bytesPerPixel_, static_cast<size_t>(n) * bytesPerPixel_);
                literal_ -= n;
                x += n;
            } else if (repeat_ > 0) {
                int n = repeat_ < width - x ? repeat_ : width - x;
                repeat_ -= n;
                for (; n > 0; --n, ++x) {
                    std::memcpy(row + x * bytesPerPixel_, pixel_.data(), bytesPerPixel_);
                }
            } else if (!ReadPacketHeader()) {
                return false;
            }
        }
        return true;
    }

private:
    bool ReadPacketHeader() {
        Uint8 packet = 0;
        if (!in_.Read(&packet, 1)) return false;
        const int length = (packet & kTgaPacketCount) + 1;
        if (packet & kTgaRunPacket) {
            in_.Read(pixel_.data(), bytesPerPixel_);
            repeat_ = length;
        } else {
            literal_ = length;
        }
        return true;
    }

    ByteReader& in_;
    const int bytesPerPixel_;
    std::array<Uint8, 4> pixel_ = {};
    int literal_ = 0;
    int repeat_ = 0;
};

void ReadTgaPixels(const TgaHeader& header, const TgaLayout& layout, ByteReader& in,
                   SDL_Surface* surface) {
    const bool topDown = (header.flags & kTgaTopDown) != 0;
    const size_t rowBytes = static_cast<size_t>(surface->w) * layout.bytesPerPixel;
    TgaRuns runs(in, layout.bytesPerPixel);
    for (int i = 0; i < surface->h; ++i) {
        Uint8* row = Row(surface, topDown ? i : surface->h - 1 - i);
        if (layout.runLength) {
            if (!runs.ReadRow(row, surface->w)) break;
        } else {
            in.Read(row, rowBytes);
        }
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN && layout.bytesPerPixel == 2) {
            for (size_t x = 0; x < rowBytes; x += 2) std::swap(row[x], row[x + 1]);
        }
    }
}

SDL_Surface* DecodeTga(const std::vector<Uint8>& file) {
    ByteReader in(file);
    Uint8 raw[kTgaHeaderBytes];
    if (!in.Read(raw, sizeof raw)) return Fail("Error reading TGA data");
    const TgaHeader header = ParseTgaHeader(raw);
    TgaLayout layout;
    if (!ChooseTgaLayout(header, &layout)) return Fail("Unsupported TGA format");
    in.Skip(header.infoLength);
    SDL_Surface* surface = NewSurface(header.width, header.height, layout.bytesPerPixel * 8,
                                      layout.red, layout.green, layout.blue, layout.alpha);
    if (surface == nullptr) return nullptr;
    if (header.hasColourMap) ReadTgaColourMap(header, layout, in, surface);
    if (layout.grey) UseGreyRamp(surface);
    ReadTgaPixels(header, layout, in, surface);
    return surface;
}

// ---- JPEG ----------------------------------------------------------------------------------

// The whole file in memory for libjpeg; past its end, an end-of-image marker, as SDL_image's
// reader gives, so a short file decodes as far as it goes.
struct MemorySource {
    jpeg_source_mgr manager;
    const JOCTET* data;
    size_t size;
};

constexpr JOCTET kEndOfImage[] = {0xFF, JPEG_EOI};

void StartSource(j_decompress_ptr) {}
void EndSource(j_decompress_ptr) {}

boolean FillSource(j_decompress_ptr info) {
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void SkipSource(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr* source = info->src;
    while (static_cast<size_t>(count) > source->bytes_in_buffer) {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillSource(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= count;
}

void UseMemorySource(j_decompress_ptr info, MemorySource* source, const std::vector<Uint8>& file) {
    source->manager.init_source = StartSource;
    source->manager.fill_input_buffer = FillSource;
    source->manager.skip_input_data = SkipSource;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = EndSource;
    source->manager.next_input_byte = file.data();
    source->manager.bytes_in_buffer = file.size();
    info->src = &source->manager;
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

[[noreturn]] void EscapeFromJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

void KeepJpegQuiet(j_common_ptr) {}

// SDL_image's settings: three channels as RGB bytes, four (CMYK) as they are into a surface
// that calls the fourth alpha; libjpeg's default accurate DCT and smooth upsampling.
SDL_Surface* NewJpegSurface(jpeg_decompress_struct* info) {
    const bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
    constexpr int kInkChannels = 4;
    if (info->num_components == kInkChannels) {
        info->out_color_space = JCS_CMYK;
        info->quantize_colors = FALSE;
        jpeg_calc_output_dimensions(info);
        return NewSurface(info->output_width, info->output_height, 32,
                          little ? 0x00FF0000 : 0x0000FF00, little ? 0x0000FF00 : 0x00FF0000,
                          little ? 0x000000FF : 0xFF000000, little ? 0xFF000000 : 0x000000FF);
    }
    info->out_color_space = JCS_RGB;
    info->quantize_colors = FALSE;
    jpeg_calc_output_dimensions(info);
    return NewSurface(info->output_width, info->output_height, 24, little ? 0x0000FF : 0xFF0000,
                      0x00FF00, little ? 0xFF0000 : 0x0000FF, 0);
}

// libjpeg reports errors by jumping back here, so this function holds nothing that needs a
// destructor, and the surface it may have to free is volatile.
SDL_Surface* DecodeJpeg(const std::vector<Uint8>& file) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    MemorySource source;
    SDL_Surface* volatile surface = nullptr;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = EscapeFromJpeg;
    errors.manager.output_message = KeepJpegQuiet;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        if (surface != nullptr) SDL_FreeSurface(surface);
        return Fail("JPEG loading error");
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxPictureBytes;
    UseMemorySource(&info, &source, file);
    jpeg_read_header(&info, TRUE);
    surface = NewJpegSurface(&info);
    if (surface == nullptr) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = Row(surface, info.output_scanline);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return surface;
}

// SDL_image's quick test: the start-of-image marker, then whole marker segments up to the
// start of the scan or the end of the image. Lengths are followed as a file seeks, past the
// end if need be, and backwards for a length below two.
bool LooksLikeJpeg(const std::vector<Uint8>& file) {
    constexpr Uint8 kMarker = 0xFF;
    constexpr Uint8 kStartOfImage = 0xD8;
    constexpr Uint8 kEnd = 0xD9;
    constexpr Uint8 kFirstRestart = 0xD0;
    constexpr Uint8 kStartOfScan = 0xDA;
    if (file.size() < 2 || file[0] != kMarker || file[1] != kStartOfImage) return false;
    long long at = 2;
    const auto size = static_cast<long long>(file.size());
    for (;;) {
        if (at + 2 > size) return false;
        const Uint8 first = file[at];
        const Uint8 second = file[at + 1];
        at += 2;
        if (first != kMarker) return false;
        if (second == kMarker) {
            at -= 1;  // padding between markers
        } else if (second == kEnd) {
            return true;
        } else if (second < kFirstRestart || second >= kEnd) {
            if (at + 2 > size) return false;
            const int length = file[at] << 8 | file[at + 1];
            at += 2 + length - 2;
            if (second == kStartOfScan) return true;
        }
    }
}

// ---- PNG -----------------------------------------------------------------------------------

constexpr Uint8 kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kPngChunkFrame = 12;  // length, name, then the checksum after the data
constexpr Uint32 kPngMaxLength = 0x7FFFFFFF;
constexpr int kPngGrey = 0;
constexpr int kPngColour = 2;
constexpr int kPngIndexed = 3;
constexpr int kPngGreyAlpha = 4;
constexpr int kPngColourAlpha = 6;
constexpr int kPngMaxPalette = 256;
constexpr size_t kPngHeaderLength = 13;
// Deflate turns at most two bits into 258 bytes; image data expanding further cannot be real.
constexpr size_t kDeflateMaxRatio = 1032;
constexpr size_t kDeflateSlack = 1 << 16;

constexpr std::array<Uint32, 256> MakeCrcTable() {
    std::array<Uint32, 256> table = {};
    for (Uint32 n = 0; n < 256; ++n) {
        Uint32 c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<Uint32, 256> kCrcTable = MakeCrcTable();

Uint32 Crc(const Uint8* bytes, size_t count) {
    Uint32 c = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) c = kCrcTable[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

Uint32 Big32(const Uint8* bytes) {
    return Uint32{bytes[0]} << 24 | Uint32{bytes[1]} << 16 | Uint32{bytes[2]} << 8 | bytes[3];
}

bool IsChunk(const Uint8* name, const char* expected) {
    return std::memcmp(name, expected, 4) == 0;
}

bool IsChunkName(const Uint8* name) {
    for (int i = 0; i < 4; ++i) {
        const bool letter =
            (name[i] >= 'A' && name[i] <= 'Z') || (name[i] >= 'a' && name[i] <= 'z');
        if (!letter) return false;
    }
    return true;
}

constexpr Uint8 kAncillaryBit = 0x20;  // lower-case first letter: a chunk a reader may skip

// What libpng reads before the image and what the image data is: the header, palette and
// transparency as libpng keeps them (damaged optional chunks dropped, as libpng drops them),
// and a clean stream of the same picture for stb_image.
struct PngFile {
    Uint32 width = 0;
    Uint32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    std::vector<Uint8> header;
    std::vector<Uint8> palette;       // red, green, blue per entry
    std::vector<Uint8> transparency;  // tRNS as stored, when libpng would accept it
    std::vector<Uint8> imageData;     // the IDAT chunks' data, concatenated
};

bool AcceptsTransparency(const PngFile& png, size_t length) {
    switch (png.colourType) {
        case kPngGrey:
            return length == 2;
        case kPngColour:
            return length == 6;
        case kPngIndexed:
            return !png.palette.empty() && length > 0 && length <= png.palette.size() / 3;
        default:
            return false;
    }
}

// The PNG format's pairs of channel depth and colour type.
bool ValidDepth(int bitDepth, int colourType) {
    const bool powerOfTwo = bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    switch (colourType) {
        case kPngGrey:
            return powerOfTwo || bitDepth == 16;
        case kPngIndexed:
            return powerOfTwo;
        case kPngColour:
        case kPngGreyAlpha:
        case kPngColourAlpha:
            return bitDepth == 8 || bitDepth == 16;
        default:
            return false;
    }
}

bool ReadPngHeader(const Uint8* data, Uint32 length, PngFile* png) {
    if (length != kPngHeaderLength) return false;
    png->header.assign(data, data + length);
    png->width = Big32(data);
    png->height = Big32(data + 4);
    png->bitDepth = data[8];
    png->colourType = data[9];
    const bool interlaceKnown = data[12] <= 1;
    return ValidDepth(png->bitDepth, png->colourType) && data[10] == 0 && data[11] == 0 &&
           interlaceKnown && png->width > 0 && png->height > 0 &&
           png->width <= STBI_MAX_DIMENSIONS && png->height <= STBI_MAX_DIMENSIONS;
}

bool ReadPngPalette(const Uint8* data, Uint32 length, PngFile* png) {
    if (png->colourType != kPngIndexed) return true;  // a suggestion for true colour: unused
    const size_t entries = length / 3;
    if (length % 3 != 0 || entries == 0 || entries > kPngMaxPalette || !png->palette.empty()) {
        return false;
    }
    // libpng quietly drops the entries the bit depth cannot reach.
    const size_t reachable = std::min(entries, size_t{1} << png->bitDepth);
    png->palette.assign(data, data + reachable * 3);
    return true;
}

// Walks the chunks as libpng does up to the end of the image data, checking each checksum.
bool ReadPngChunks(const std::vector<Uint8>& file, PngFile* png) {
    if (file.size() < sizeof kPngSignature ||
        std::memcmp(file.data(), kPngSignature, sizeof kPngSignature) != 0) {
        return false;
    }
    size_t at = sizeof kPngSignature;
    bool seenData = false;
    constexpr size_t kLengthAndName = 8;
    while (true) {
        if (file.size() - at < kLengthAndName) return seenData;
        const Uint32 length = Big32(&file[at]);
        const Uint8* name = &file[at + 4];
        // The image's rows are all read by then: libpng looks no further.
        if (seenData && !IsChunk(name, "IDAT")) return true;
        if (length > kPngMaxLength || !IsChunkName(name)) return false;
        if (file.size() - at < kPngChunkFrame || file.size() - at - kPngChunkFrame < length) {
            return false;
        }
        const Uint8* data = name + 4;
        const bool intact = Crc(name, length + 4) == Big32(data + length);
        const bool critical = (name[0] & kAncillaryBit) == 0;
        at += kPngChunkFrame + length;
        if (!intact && critical) return false;
        if (png->header.empty() != IsChunk(name, "IHDR")) return false;
        if (IsChunk(name, "IHDR")) {
            if (!ReadPngHeader(data, length, png)) return false;
        } else if (IsChunk(name, "PLTE")) {
            if (!ReadPngPalette(data, length, png)) return false;
        } else if (IsChunk(name, "IDAT")) {
            if (png->colourType == kPngIndexed && png->palette.empty()) return false;
            png->imageData.insert(png->imageData.end(), data, data + length);
            seenData = true;
        } else if (IsChunk(name, "IEND")) {
            return false;  // the end before any image
        } else if (critical) {
            return false;
        } else if (intact && IsChunk(name, "tRNS") && png->transparency.empty() &&
                   AcceptsTransparency(*png, length)) {
            png->transparency.assign(data, data + length);
        }
    }
}

// The raw rows the image data must inflate to; far more than deflate can give means damage.
bool PlausibleSize(const PngFile& png) {
    static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};  // by colour type, checked valid
    const size_t rowBits = size_t{png.width} * kChannels[png.colourType] * png.bitDepth;
    const size_t rawBytes = size_t{png.height} * (1 + (rowBits + 7) / 8);
    return rawBytes / kDeflateMaxRatio <= png.imageData.size() + kDeflateSlack;
}

void AppendChunk(std::vector<Uint8>* stream, const char* name, const Uint8* data, size_t length) {
    const Uint8 lengthBytes[] = {static_cast<Uint8>(length >> 24), static_cast<Uint8>(length >> 16),
                                 static_cast<Uint8>(length >> 8), static_cast<Uint8>(length)};
    stream->insert(stream->end(), lengthBytes, lengthBytes + 4);
    stream->insert(stream->end(), name, name + 4);
    stream->insert(stream->end(), data, data + length);
    const Uint8 unchecked[4] = {};  // stb_image does not read checksums
    stream->insert(stream->end(), unchecked, unchecked + 4);
}

// The picture for stb_image. An indexed picture gets a palette whose entry i is grey i, so the
// decoded red channel is the index itself: stb_image only hands out colours, and SDL_image
// keeps indices. Grey keeps its transparency, which stb_image turns into alpha as libpng does.
std::vector<Uint8> StreamForStb(const PngFile& png) {
    std::vector<Uint8> stream(kPngSignature, kPngSignature + sizeof kPngSignature);
    AppendChunk(&stream, "IHDR", png.header.data(), png.header.size());
    if (png.colourType == kPngIndexed) {
        std::vector<Uint8> identity;
        for (int i = 0; i < kPngMaxPalette; ++i) identity.insert(identity.end(), 3, Uint8(i));
        AppendChunk(&stream, "PLTE", identity.data(), identity.size());
    }
    if (png.colourType == kPngGrey && !png.transparency.empty()) {
        AppendChunk(&stream, "tRNS", png.transparency.data(), png.transparency.size());
    }
    AppendChunk(&stream, "IDAT", png.imageData.data(), png.imageData.size());
    AppendChunk(&stream, "IEND", nullptr, 0);
    return stream;
}

// SDL_image's reading of the transparency: an indexed picture with one wholly transparent entry
// and the rest opaque keeps its indices with that entry as colour key; any other transparency
// of an indexed picture becomes full RGBA.
constexpr int kExpandToRgba = -2;

int IndexedColourKey(const PngFile& png) {
    int key = -1;
    for (size_t i = 0; i < png.transparency.size(); ++i) {
        const Uint8 alpha = png.transparency[i];
        if (alpha == 0 && key < 0) {
            key = static_cast<int>(i);
        } else if (alpha != SDL_ALPHA_OPAQUE) {
            return kExpandToRgba;
        }
    }
    return key;
}

struct PngPixels {
    stbi_uc* bytes = nullptr;
    int channels = 0;
    ~PngPixels() { stbi_image_free(bytes); }
};

bool DecodeWithStb(const PngFile& png, int channels, PngPixels* pixels) {
    const std::vector<Uint8> stream = StreamForStb(png);
    int width = 0, height = 0, stored = 0;
    pixels->bytes = stbi_load_from_memory(stream.data(), static_cast<int>(stream.size()), &width,
                                          &height, &stored, channels);
    pixels->channels = channels;
    return pixels->bytes != nullptr && Uint32(width) == png.width && Uint32(height) == png.height;
}

// libpng's output as SDL_image asks for it: 8 bits a channel, grey alone as 8-bit indices on a
// grey ramp (or grey and alpha in 16 bits when it has a transparent level), grey with alpha as
// RGBA, colour as RGB bytes (keyed when it has a transparent colour), RGBA as it is.
Uint32 PngMask(int byte) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? Uint32{0xFF} << (8 * byte)
                                           : Uint32{0xFF000000} >> (8 * byte);
}

SDL_Surface* NewPngSurface(const PngFile& png, int channels, bool indexed) {
    if (indexed) return NewSurface(png.width, png.height, 8, 0, 0, 0, 0);
    // Two channels are laid out as four would be, without alpha: libpng's grey and alpha pair.
    const int shift = SDL_BYTEORDER == SDL_LIL_ENDIAN || channels == 4 ? 0 : 8;
    return NewSurface(png.width, png.height, 8 * channels, PngMask(0) >> shift, PngMask(1) >> shift,
                      PngMask(2) >> shift, channels == 4 ? PngMask(3) : 0);
}

void CopyRows(const PngPixels& pixels, SDL_Surface* surface, int takenChannel) {
    const int width = surface->w;
    for (int y = 0; y < surface->h; ++y) {
        const stbi_uc* from = pixels.bytes + static_cast<size_t>(y) * width * pixels.channels;
        Uint8* to = Row(surface, y);
        if (takenChannel < 0) {
            std::memcpy(to, from, static_cast<size_t>(width) * pixels.channels);
        } else {
            for (int x = 0; x < width; ++x) to[x] = from[x * pixels.channels + takenChannel];
        }
    }
}

void ExpandIndices(const PngPixels& indices, const PngFile& png, SDL_Surface* surface) {
    const size_t entries = png.palette.size() / 3;
    for (int y = 0; y < surface->h; ++y) {
        const stbi_uc* from =
            indices.bytes + static_cast<size_t>(y) * surface->w * indices.channels;
        Uint8* to = Row(surface, y);
        for (int x = 0; x < surface->w; ++x, to += 4) {
            const size_t index = from[x * indices.channels];
            // libpng's palette has 256 entries, black past the file's own.
            for (int c = 0; c < 3; ++c) to[c] = index < entries ? png.palette[index * 3 + c] : 0;
            to[3] = index < png.transparency.size() ? png.transparency[index] : SDL_ALPHA_OPAQUE;
        }
    }
}

SDL_Surface* BuildIndexedPng(const PngFile& png, const PngPixels& indices) {
    const int key = IndexedColourKey(png);
    if (key == kExpandToRgba) {
        SDL_Surface* surface = NewPngSurface(png, 4, false);
        if (surface != nullptr) ExpandIndices(indices, png, surface);
        return surface;
    }
    SDL_Surface* surface = NewPngSurface(png, 1, true);
    if (surface == nullptr) return nullptr;
    if (key >= 0) SDL_SetColorKey(surface, SDL_SRCCOLORKEY, key);
    CopyRows(indices, surface, 0);
    SDL_Palette* palette = surface->format->palette;
    palette->ncolors = static_cast<int>(png.palette.size() / 3);
    for (int i = 0; i < palette->ncolors; ++i) {
        palette->colors[i].r = png.palette[i * 3];
        palette->colors[i].g = png.palette[i * 3 + 1];
        palette->colors[i].b = png.palette[i * 3 + 2];
    }
    return surface;
}

SDL_Surface* BuildGreyPng(const PngFile& png, const PngPixels& pixels) {
    // SDL_image gives grey the masks of colour, though it is 8-bit with a palette.
    const bool keyed = !png.transparency.empty();
    SDL_Surface* surface = NewPngSurface(png, keyed ? 2 : 1, false);
    if (surface == nullptr) return nullptr;
    CopyRows(pixels, surface, -1);
    if (keyed) {
        // SDL_image keys the colour libpng reports, which for grey is black.
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, 0, 0, 0));
        return surface;
    }
    SDL_Palette* palette = surface->format->palette;
    palette->ncolors = kPngMaxPalette;
    for (int i = 0; i < kPngMaxPalette; ++i) {
        palette->colors[i].r = palette->colors[i].g = palette->colors[i].b = static_cast<Uint8>(i);
    }
    return surface;
}

SDL_Surface* BuildTrueColourPng(const PngFile& png, const PngPixels& pixels) {
    SDL_Surface* surface = NewPngSurface(png, pixels.channels, false);
    if (surface == nullptr) return nullptr;
    CopyRows(pixels, surface, -1);
    if (png.colourType == kPngColour && !png.transparency.empty()) {
        // The low byte of each 16-bit sample, as SDL_image casts them.
        const std::vector<Uint8>& t = png.transparency;
        SDL_SetColorKey(surface, SDL_SRCCOLORKEY, SDL_MapRGB(surface->format, t[1], t[3], t[5]));
    }
    return surface;
}

int ChannelsFromStb(const PngFile& png) {
    switch (png.colourType) {
        case kPngGrey:
            return png.transparency.empty() ? 1 : 2;
        case kPngColour:
        case kPngIndexed:
            return 3;
        default:
            return 4;  // grey with alpha becomes RGBA
    }
}

SDL_Surface* DecodePng(const std::vector<Uint8>& file) {
    constexpr const char* kUnreadable = "Error reading the PNG file.";
    PngFile png;
    if (!ReadPngChunks(file, &png) || !PlausibleSize(png)) return Fail(kUnreadable);
    PngPixels pixels;
    if (!DecodeWithStb(png, ChannelsFromStb(png), &pixels)) return Fail(kUnreadable);
    switch (png.colourType) {
        case kPngIndexed:
            return BuildIndexedPng(png, pixels);
        case kPngGrey:
            return BuildGreyPng(png, pixels);
        default:
            return BuildTrueColourPng(png, pixels);
    }
}

// ---- The kinds -----------------------------------------------------------------------------

SDL_Surface* DecodeBmp(const std::vector<Uint8>& file) {
    return SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
}

bool StartsWith(const std::vector<Uint8>& file, const char* signature, size_t length) {
    return file.size() >= length && std::memcmp(file.data(), signature, length) == 0;
}

bool ReadRest(SDL_RWops* source, std::vector<Uint8>* bytes) {
    constexpr size_t kBlock = 1 << 16;
    for (;;) {
        const size_t had = bytes->size();
        if (had > kMaxPictureBytes) return false;
        bytes->resize(had + kBlock);
        const int got = SDL_RWread(source, bytes->data() + had, 1, kBlock);
        bytes->resize(had + (got > 0 ? got : 0));
        if (got <= 0) return true;
    }
}

// SDL_image tries its kinds in a fixed order: TGA by name first, then by signature BMP, JPEG
// and PNG among the ones the game uses.
SDL_Surface* Decode(const std::vector<Uint8>& file, const char* kind) {
    if (kind != nullptr && strcasecmp(kind, "TGA") == 0) return DecodeTga(file);
    if (StartsWith(file, "BM", 2)) return DecodeBmp(file);
    if (LooksLikeJpeg(file)) return DecodeJpeg(file);
    if (StartsWith(file, "\x89PNG", 4)) return DecodePng(file);
    return Fail("Unsupported image format");
}

}  // namespace

SDL_Surface* LoadFile(const char* path) {
    SDL_RWops* source = SDL_RWFromFile(path, "rb");
    if (source == nullptr) return nullptr;  // SDL has said why
    const char* dot = std::strrchr(path, '.');
    return Load(source, true, dot != nullptr ? dot + 1 : nullptr);
}

SDL_Surface* Load(SDL_RWops* source, bool closeSource, const char* kind) {
    if (source == nullptr) return Fail("Passed a NULL data source");
    std::vector<Uint8> file;
    const bool seekable = SDL_RWseek(source, 0, RW_SEEK_CUR) >= 0;
    const bool read = seekable && ReadRest(source, &file);
    if (closeSource) SDL_RWclose(source);
    if (!seekable) return Fail("Can't seek in this data source");
    if (!read) return Fail("Out of memory");
    return Decode(file, kind);
}

}  // namespace ImageDecoding
