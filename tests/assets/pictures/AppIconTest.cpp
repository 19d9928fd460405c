#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/pictures/AppIcons.h"

// The desktop icons: the window icon's ruby on a tile, painted afresh at every size of the
// hicolor theme and as an SVG drawing.
namespace {
constexpr int kLargest = 256;  // pixels: the largest size in the theme

struct Pixel {
    double red, green, blue, alpha;  // straight channels, 0..255
};

class IconFile {
public:
    explicit IconFile(const std::string& file)
        : surface(cairo_image_surface_create_from_png(file.c_str())) {}
    ~IconFile() { cairo_surface_destroy(surface); }
    IconFile(const IconFile&) = delete;
    IconFile& operator=(const IconFile&) = delete;

    bool Loaded() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface); }
    int Height() const { return cairo_image_surface_get_height(surface); }
    uint32_t Raw(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        return reinterpret_cast<const uint32_t*>(data +
                                                 y * cairo_image_surface_get_stride(surface))[x];
    }
    Pixel At(int x, int y) const {
        const uint32_t value = Raw(x, y);
        const double alpha = value >> 24;
        const double unmultiply = alpha > 0 ? 255.0 / alpha : 0.0;
        return {((value >> 16) & 0xff) * unmultiply, ((value >> 8) & 0xff) * unmultiply,
                (value & 0xff) * unmultiply, alpha};
    }

private:
    cairo_surface_t* surface;
};

// Mean premultiplied colour of one cell of a grid of cells x cells over the icon: clear pixels
// count as black, so the tile's clear corners count too.
struct Mean {
    double red = 0, green = 0, blue = 0;
};

Mean CellMean(const IconFile& icon, int column, int row, int cells) {
    const int side = icon.Width() / cells;
    Mean mean;
    for (int y = row * side; y < (row + 1) * side; ++y) {
        for (int x = column * side; x < (column + 1) * side; ++x) {
            const uint32_t raw = icon.Raw(x, y);
            mean.red += (raw >> 16) & 0xff;
            mean.green += (raw >> 8) & 0xff;
            mean.blue += raw & 0xff;
        }
    }
    const double count = side * side;
    return {mean.red / count, mean.green / count, mean.blue / count};
}

class AppIconTest : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/glintrow-icons-XXXXXX";
        folder = mkdtemp(pattern);
        written = WriteAppIcons(folder);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }
    static std::string Png(int size) {
        if (std::find(kWebIconSizes.begin(), kWebIconSizes.end(), size) != kWebIconSizes.end()) {
            return folder + "/web/glintrow-" + std::to_string(size) + ".png";
        }
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        return folder + "/hicolor/" + name + "/apps/glintrow.png";
    }

    static inline std::string folder;
    static inline bool written = false;
};

TEST_P(AppIconTest, IsARubyOnATileWithClearCorners) {
    ASSERT_TRUE(written);
    const int size = GetParam();
    const IconFile icon(Png(size));
    ASSERT_TRUE(icon.Loaded());
    ASSERT_EQ(icon.Width(), size);
    ASSERT_EQ(icon.Height(), size);
    for (int corner : {0, size - 1}) {
        EXPECT_EQ(icon.At(corner, corner).alpha, 0) << "corner " << corner;
    }
    const Pixel centre = icon.At(size / 2, size / 2);
    EXPECT_EQ(centre.alpha, 255);
    EXPECT_GT(centre.red, 2 * centre.green) << "the stone is a ruby";
    EXPECT_GT(centre.red, 2 * centre.blue) << "the stone is a ruby";
    const int inside = std::lround(size * 0.15);  // inside the tile's corner, clear of the stone
    const Pixel tile = icon.At(inside, inside);
    EXPECT_EQ(tile.alpha, 255);
    EXPECT_GT(tile.blue, tile.red) << "the tile is the frame's blue";
}

// Each size shows the same picture: over a coarse grid of cells, its mean colours are the largest
// icon's. (Finer detail may differ: small sizes keep the rim and facet lines one pixel wide.)
TEST_P(AppIconTest, ShowsTheLargestIconsDesign) {
    constexpr int kCells = 4;  // per side
    // Of 255, over the cells and channels. The 16-pixel icon, whose one-pixel rim is a heavy share
    // of the stone, is the farthest from the largest at about 22; from 32 pixels up, under 7.
    constexpr double kMaxMeanDifference = 25.0;
    const int size = GetParam();
    const IconFile icon(Png(size));
    const IconFile largest(Png(kLargest));
    ASSERT_TRUE(icon.Loaded() && largest.Loaded());
    double difference = 0.0;
    for (int cell = 0; cell < kCells * kCells; ++cell) {
        const Mean own = CellMean(icon, cell % kCells, cell / kCells, kCells);
        const Mean big = CellMean(largest, cell % kCells, cell / kCells, kCells);
        difference += std::abs(own.red - big.red) + std::abs(own.green - big.green) +
                      std::abs(own.blue - big.blue);
    }
    EXPECT_LT(difference / (3 * kCells * kCells), kMaxMeanDifference);
}

// Painted at its own size, not a smaller picture blown up: an enlargement to twice the size
// repeats each pixel in a 2x2 block; a painting at the size has detail inside many blocks.
TEST_P(AppIconTest, IsPaintedAtItsOwnSize) {
    constexpr double kMinDetailedBlocks = 0.2;  // share of 2x2 blocks holding more than one colour
    const int size = GetParam();
    const IconFile icon(Png(size));
    ASSERT_TRUE(icon.Loaded());
    int detailed = 0;
    for (int y = 0; y < size; y += 2) {
        for (int x = 0; x < size; x += 2) {
            const uint32_t first = icon.Raw(x, y);
            detailed += icon.Raw(x + 1, y) != first || icon.Raw(x, y + 1) != first ||
                        icon.Raw(x + 1, y + 1) != first;
        }
    }
    EXPECT_GT(detailed / (size * size / 4.0), kMinDetailedBlocks);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppIconTest, testing::ValuesIn(kAppIconSizes),
                         [](const testing::TestParamInfo<int>& info) {
                             return "px" + std::to_string(info.param);
                         });
// The web page's icons, painted from the same design.
INSTANTIATE_TEST_SUITE_P(WebSizes, AppIconTest, testing::ValuesIn(kWebIconSizes),
                         [](const testing::TestParamInfo<int>& info) {
                             return "px" + std::to_string(info.param);
                         });

// The scalable icon is a vector drawing at 256 pixels, not a picture wrapped in SVG.
TEST(AppIconSvgTest, IsAVectorDrawing) {
    char pattern[] = "/tmp/glintrow-svg-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    ASSERT_TRUE(WriteAppIcons(folder));
    std::ifstream file(folder + "/hicolor/scalable/apps/glintrow.svg");
    const std::string svg{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::filesystem::remove_all(folder);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"256px\" height=\"256px\""), std::string::npos);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "no embedded bitmap";
}
}  // namespace
