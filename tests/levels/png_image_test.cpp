// The small PNG writer, read back by an independent decoder (SDL_image).

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "tests/support/scratch_folder.h"
#include "tools/levelkit/curve_chart.h"
#include "tools/levelkit/png_image.h"

namespace {

using levels::PngImage;
using levels::Rgba;

// Owns the picture converted to RGBA32, whose bytes lie in memory as r, g, b, a on any machine, so
// at can read them in order. The surface stays null when loading or converting fails, so tests
// check it before calling at.
struct Loaded {
    SDL_Surface* surface = nullptr;
    explicit Loaded(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (raw) surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        // SDL_FreeSurface ignores null, so a failed load needs no branch of its own.
        SDL_FreeSurface(raw);
    }
    ~Loaded() { SDL_FreeSurface(surface); }
    Rgba at(int x, int y) const {
        // Rows are pitch bytes apart, which may be more than the width times 4.
        const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

bool same(Rgba a, Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(PngImage, DecodesToThePixelsDrawn) {
    PngImage image(40, 30, {255, 255, 255, 255});
    image.fillRect(5, 5, 10, 8, {200, 10, 20, 255});
    // Row 29 is the last one. Its pixels are expected back with alpha 128, so line must replace
    // the white and not blend with it.
    image.line(0, 29, 39, 29, {0, 0, 255, 128});
    const ScratchFolder folder;
    const std::string path = (folder / "pixels.png").string();
    ASSERT_TRUE(image.save(path));
    Loaded back(path);
    ASSERT_NE(back.surface, nullptr) << IMG_GetError();
    EXPECT_EQ(back.surface->w, 40);
    EXPECT_EQ(back.surface->h, 30);
    EXPECT_TRUE(same(back.at(5, 5), {200, 10, 20, 255}));
    // The last pixel inside the rectangle: 5 + 10 - 1 = 14 and 5 + 8 - 1 = 12.
    EXPECT_TRUE(same(back.at(14, 12), {200, 10, 20, 255}));
    EXPECT_TRUE(same(back.at(15, 12), {255, 255, 255, 255})) << "the rectangle ends at its width";
    EXPECT_TRUE(same(back.at(20, 29), {0, 0, 255, 128}));
}

// At four bytes a pixel this is 360,000 bytes, more than the 65,535 that one stored deflate block
// can hold, and the last pixel lies at the far end of them.
TEST(PngImage, ABigPictureReadsBackToItsLastPixel) {
    PngImage image(300, 300, {10, 20, 30, 255});
    image.fillRect(290, 290, 10, 10, {1, 2, 3, 255});
    const ScratchFolder folder;
    const std::string path = (folder / "big.png").string();
    ASSERT_TRUE(image.save(path));
    Loaded back(path);
    ASSERT_NE(back.surface, nullptr) << IMG_GetError();
    EXPECT_TRUE(same(back.at(0, 0), {10, 20, 30, 255}));
    EXPECT_TRUE(same(back.at(299, 299), {1, 2, 3, 255}));
}

TEST(PngImage, TextLeavesInkWhereTheGlyphsAre) {
    PngImage image(40, 20, {255, 255, 255, 255});
    image.text(2, 2, "1", {0, 0, 0, 255}, 2);
    // The digit one's stem is the middle column of its five.
    EXPECT_TRUE(same(image.pixel(2 + 2 * 2, 2 + 2 * 3), {0, 0, 0, 255}));
    EXPECT_TRUE(same(image.pixel(2, 2 + 2 * 3), {255, 255, 255, 255}));
    // Two glyphs of five columns and a gap of one make 11 columns, doubled by the scale.
    EXPECT_EQ(PngImage::textWidth("12", 2), 22);
}

TEST(CurveChart, DrawsABarUpToEachLevelsRate) {
    std::vector<levels::CurveRow> rows;
    for (int n = 61; n <= 120; ++n) {
        levels::CurveRow r;
        r.level = n;
        r.type = 1;
        r.games = 4;
        // Four wins in four games make a rate of 1, and none in four a rate of 0.
        r.wins = n == 61 ? 4 : 0;
        rows.push_back(r);
    }
    const PngImage chart = levels::drawPlanetCurve(2, rows);
    EXPECT_EQ(chart.width(), 960);
    // Level 61's bar (a clear-the-top level's blue) is full height; level 62's is empty.
    EXPECT_TRUE(same(chart.pixel(75, 300), {70, 130, 200, 255}));
    EXPECT_TRUE(same(chart.pixel(75, 60), {70, 130, 200, 255}));
    EXPECT_FALSE(same(chart.pixel(92, 300), {70, 130, 200, 255}));
}

}  // namespace
