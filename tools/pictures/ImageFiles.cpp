/*
 * Writes a canvas to disk in four image formats. Each writer first has PackedBytes walk the canvas
 * row by row, undo the alpha premultiplication and line up the channels as the format wants them.
 * The TGA writer builds its own header and sends one buffer through WriteBytes, while the others
 * hand their bytes to stb_image_write. Nothing is kept between calls.
 */
#include "tools/pictures/ImageFiles.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "tools/pictures/Canvas.h"

namespace {
constexpr int kJpegQuality = 92;  // no visible blocking in the title's dark gradients
constexpr int kTgaHeaderBytes = 18;
constexpr uint8_t kTgaUncompressedTrueColour = 2;
constexpr uint8_t kTgaTopLeftOrigin = 0x20;
constexpr uint8_t kTgaAlphaBits = 8;

// One pixel with straight colour, in R, G, B, A order.
struct Straight {
    uint8_t red, green, blue, alpha;
};

// Adding half of alpha before the division rounds to the nearest value: channel 64 at alpha 128
// gives (16320 + 64) / 128 = 128. The channel must not exceed alpha, or the result no longer fits
// a byte.
uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
    if (alpha == 0) return 0;
    return static_cast<uint8_t>((channel * 255 + alpha / 2) / alpha);
}

Straight StraightPixel(uint32_t premultiplied) {
    const uint32_t alpha = premultiplied >> 24;
    return {Unpremultiply((premultiplied >> 16) & 0xFF, alpha),
            Unpremultiply((premultiplied >> 8) & 0xFF, alpha),
            Unpremultiply(premultiplied & 0xFF, alpha), static_cast<uint8_t>(alpha)};
}

// The canvas as tightly packed bytes, channels given by order (indices into R, G, B, A).
std::vector<uint8_t> PackedBytes(const Canvas& canvas, std::initializer_list<int> order) {
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(canvas.Width()) * canvas.Height() * order.size());
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const Straight pixel = StraightPixel(canvas.Pixel(x, y));
            const uint8_t channels[4] = {pixel.red, pixel.green, pixel.blue, pixel.alpha};
            // The order {2, 1, 0} yields blue, green, red and leaves alpha out.
            for (const int index : order) bytes.push_back(channels[index]);
        }
    }
    return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing stands first so that it happens even after a short write. A failed close counts too,
    // since buffered bytes may only reach the disk here.
    return std::fclose(file) == 0 && written;
}
}  // namespace

bool WriteTga(const Canvas& canvas, const std::string& path, TgaChannels channels) {
    const bool alpha = channels == TgaChannels::kBgra;
    std::vector<uint8_t> header(kTgaHeaderBytes, 0);
    header[2] = kTgaUncompressedTrueColour;
    // Sizes are stored low byte first: a width of 300 becomes 44 and 1. Neither side may exceed
    // 65535.
    header[12] = static_cast<uint8_t>(canvas.Width() & 0xFF);
    header[13] = static_cast<uint8_t>(canvas.Width() >> 8);
    header[14] = static_cast<uint8_t>(canvas.Height() & 0xFF);
    header[15] = static_cast<uint8_t>(canvas.Height() >> 8);
    header[16] = alpha ? 32 : 24;
    // The origin flag matches the row order of PackedBytes; without it the picture would show
    // upside down.
    header[17] = kTgaTopLeftOrigin | (alpha ? kTgaAlphaBits : 0);
    const std::vector<uint8_t> pixels =
        alpha ? PackedBytes(canvas, {2, 1, 0, 3}) : PackedBytes(canvas, {2, 1, 0});
    header.insert(header.end(), pixels.begin(), pixels.end());
    return WriteBytes(path, header);
}

bool WritePng(const Canvas& canvas, const std::string& path) {
    const std::vector<uint8_t> rgba = PackedBytes(canvas, {0, 1, 2, 3});
    return stbi_write_png(path.c_str(), canvas.Width(), canvas.Height(), 4, rgba.data(),
                          canvas.Width() * 4) != 0;
}

bool WriteJpeg(const Canvas& canvas, const std::string& path) {
    const std::vector<uint8_t> rgb = PackedBytes(canvas, {0, 1, 2});
    return stbi_write_jpg(path.c_str(), canvas.Width(), canvas.Height(), 3, rgb.data(),
                          kJpegQuality) != 0;
}

bool WriteBmp(const Canvas& canvas, const std::string& path) {
    const std::vector<uint8_t> rgb = PackedBytes(canvas, {0, 1, 2});
    return stbi_write_bmp(path.c_str(), canvas.Width(), canvas.Height(), 3, rgb.data()) != 0;
}
