/*
 * Loads pictures and reads their pixels in one common form, so that the brightness and coverage
 * helpers, all built on PixelAt, work for any pixel size.
 */
#include "tests/assets/pictures/PictureTestSupport.h"

#include <SDL/SDL_image.h>

Picture LoadResource(const std::string& name) {
    // The path is relative, so the tests must run from the folder that holds Resources.
    return Picture(IMG_Load(("Resources/" + name).c_str()));
}

Rgba PixelAt(SDL_Surface* surface, int x, int y) {
    const int bytes = surface->format->BytesPerPixel;
    // Rows are stepped by pitch because SDL may pad them. The caller must keep x and y inside the
    // surface.
    const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bytes;
    Uint32 value = 0;
    switch (bytes) {
        case 1:
            value = *at;
            break;
        case 2:
            value = *reinterpret_cast<const Uint16*>(at);
            break;
        case 3:
            // Three bytes are joined in machine order: on little-endian, 0x10 0x20 0x30 gives
            // 0x302010.
            value = SDL_BYTEORDER == SDL_LIL_ENDIAN ? (at[0] | at[1] << 8 | at[2] << 16)
                                                    : (at[2] | at[1] << 8 | at[0] << 16);
            break;
        default:
            value = *reinterpret_cast<const Uint32*>(at);
            break;
    }
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

double Luminance(const Rgba& pixel) {
    return 0.299 * pixel.red + 0.587 * pixel.green + 0.114 * pixel.blue;
}

double MeanLuminance(SDL_Surface* surface, int x, int y, int width, int height) {
    double sum = 0.0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column)
            sum += Luminance(PixelAt(surface, column, row));
    }
    // Width and height must be above zero, since their product is the divisor.
    return sum / (width * height);
}

int CountVisible(SDL_Surface* surface, int x, int y, int width, int height) {
    int visible = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if (PixelAt(surface, column, row).alpha > 0) ++visible;
        }
    }
    return visible;
}
