/*
 * Draws into one row-major array of RGBA pixels and writes it out as a PNG through SDL_image.
 * Lines and text both break down into calls of fillRect, which clips to the picture, so shapes may
 * run over the edges. Reading a pixel has no such clipping: the caller keeps x and y inside the
 * picture.
 */
#include "tools/levelkit/png_image.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>

#include <SDL.h>
#include <SDL_image.h>

namespace levels {

namespace {

// 5 x 7 glyphs: seven rows of five bits, the leftmost pixel the highest bit.
const std::map<char, std::array<uint8_t, 7>>& glyphs() {
    // Built on the first call and kept for the rest of the run. Letters are present in upper case
    // only, so text() raises each character before looking it up.
    static const std::map<char, std::array<uint8_t, 7>> g = {
        {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},
        {'3', {31, 2, 4, 2, 1, 17, 14}},     {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},
        {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}},
        {'9', {14, 17, 17, 15, 1, 2, 12}},   {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}},
        {'C', {14, 17, 16, 16, 16, 17, 14}}, {'D', {28, 18, 17, 17, 17, 18, 28}}, {'E', {31, 16, 16, 30, 16, 16, 31}},
        {'F', {31, 16, 16, 30, 16, 16, 16}}, {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}},
        {'I', {14, 4, 4, 4, 4, 4, 14}},      {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}},
        {'L', {16, 16, 16, 16, 16, 16, 31}}, {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}},
        {'O', {14, 17, 17, 17, 17, 17, 14}}, {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}},
        {'R', {30, 17, 17, 30, 20, 18, 17}}, {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},
        {'U', {17, 17, 17, 17, 17, 17, 14}}, {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}},
        {'X', {17, 17, 10, 4, 10, 17, 17}},  {'Y', {17, 17, 17, 10, 4, 4, 4}},    {'Z', {31, 1, 2, 4, 8, 16, 31}},
        {'.', {0, 0, 0, 0, 0, 12, 12}},      {',', {0, 0, 0, 0, 12, 4, 8}},       {'%', {24, 25, 2, 4, 8, 19, 3}},
        {'-', {0, 0, 0, 31, 0, 0, 0}},       {':', {0, 12, 12, 0, 12, 12, 0}},    {'/', {0, 1, 2, 4, 8, 16, 0}},
        {'(', {2, 4, 8, 8, 8, 4, 2}},        {')', {8, 4, 2, 2, 2, 4, 8}},        {' ', {0, 0, 0, 0, 0, 0, 0}},
    };
    return g;
}

}  // namespace

PngImage::PngImage(int width, int height, Rgba background)
    : width_(width), height_(height), pixels_(size_t(width * height), background) {}

Rgba PngImage::pixel(int x, int y) const { return pixels_[size_t(y * width_ + x)]; }

void PngImage::fillRect(int x, int y, int w, int h, Rgba colour) {
    // With x = -2 and w = 5 only columns 0 to 2 are filled; a zero or negative size fills nothing.
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) pixels_[size_t(yy * width_ + xx)] = colour;
}

void PngImage::line(int x0, int y0, int x1, int y1, Rgba colour, int thickness) {
    // Bresenham's method in whole numbers: dy is kept negative, so one error term serves every
    // direction. From (0,0) to (3,1), err starts at 2 and the points are (0,0), (1,0), (2,1),
    // (3,1).
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // Thickness 3 reaches one pixel to each side of the point; an even thickness reaches one
    // further left and up than right and down.
    const int half = thickness / 2;
    while (true) {
        fillRect(x0 - half, y0 - half, thickness, thickness, colour);
        // Tested after drawing, so a line whose ends coincide still leaves one square.
        if (x0 == x1 && y0 == y1) break;
        // Taken once before both tests, since the first may change err; when both pass, the step
        // is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void PngImage::text(int x, int y, const std::string& s, Rgba colour, int scale) {
    for (char ch : s) {
        // toupper is undefined for negative values, which a plain char may hold, hence the cast.
        auto it = glyphs().find(char(std::toupper(static_cast<unsigned char>(ch))));
        if (it != glyphs().end())
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (it->second[size_t(row)] & (16 >> col))
                        fillRect(x + col * scale, y + row * scale, scale, scale, colour);
        // Five columns and a blank one. A character without a glyph advances too, leaving a gap.
        x += 6 * scale;
    }
}

// The blank column after the last character is not counted: two characters at scale 2 take 2 * 12
// - 2 = 22 pixels.
int PngImage::textWidth(const std::string& s, int scale) { return int(s.size()) * 6 * scale - scale; }

bool PngImage::save(const std::string& path) const {
    static_assert(sizeof(Rgba) == 4, "pixels are handed over as packed RGBA bytes");
    // The surface borrows the pixel array instead of copying it, so freeing the surface leaves the
    // picture intact. RGBA32 names the byte order in memory, matching Rgba on either endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(pixels_.data()), width_, height_, 32,
                                                              width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // The result is kept so that the surface is freed on failure too.
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace levels
