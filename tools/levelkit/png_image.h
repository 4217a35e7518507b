#pragma once
// A small RGBA picture that can be drawn on with filled rectangles, lines and
// a 5 x 7 pixel font, and written as a PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace levels {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

class PngImage {
public:
    PngImage(int width, int height, Rgba background);
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba pixel(int x, int y) const;

    // Pixels outside the picture are left out; y grows downward.
    void fillRect(int x, int y, int w, int h, Rgba colour);
    void line(int x0, int y0, int x1, int y1, Rgba colour, int thickness = 1);
    // Digits, upper-case letters, space and . , % - : / ( ); `scale` pixels a font pixel.
    void text(int x, int y, const std::string& s, Rgba colour, int scale = 1);
    static int textWidth(const std::string& s, int scale = 1);

    bool save(const std::string& path) const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

}  // namespace levels
