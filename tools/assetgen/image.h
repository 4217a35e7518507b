#pragma once
// An RGBA picture held premultiplied in floats, y down, with the compositing
// operations the art is built from.

#include <cstdint>
#include <vector>

#include "tools/assetgen/color.h"

namespace ag {

enum class Blend {
    Over,   // normal painting
    Add,    // light: colours add up, for glows and sparks
    Atop,   // paints only where the picture already has alpha, keeping it
    Erase,  // removes alpha where painted
};

struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }

    Pixel& at(int x, int y) { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    const Pixel& at(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }

    // Paints a straight-alpha colour into one pixel with this coverage.
    void paint(int x, int y, Rgba c, float coverage, Blend mode = Blend::Over);
    void fill(Rgba c);

    // 8-bit straight RGBA rows, top row first.
    std::vector<uint8_t> toRgba8() const;
    // 8-bit RGB over an opaque backdrop colour (for JPEG).
    std::vector<uint8_t> toRgb8(Rgba backdrop) const;

private:
    int w_ = 0, h_ = 0;
    std::vector<Pixel> px_;
};

// Draws src onto dst with its top-left at (x, y).
void composite(Image& dst, const Image& src, int x, int y, float opacity = 1.0f, Blend mode = Blend::Over);
// Draws src scaled uniformly (bilinear, area-averaged when shrinking) into
// the rectangle at (x, y) of size w x h.
void compositeScaled(Image& dst, const Image& src, float x, float y, float w, float h, float opacity = 1.0f);
// Gaussian-like blur of the given radius (three box passes).
Image blurred(const Image& src, float radius);
// The picture with every pixel's colour replaced, alpha kept (for shadows).
Image tinted(const Image& src, Rgba colour);
Image flippedHorizontally(const Image& src);
// A picture grown by a transparent border on every side.
Image padded(const Image& src, int border);
// The smallest rectangle holding every pixel with alpha, as x, y, w, h.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
};
PixelBox opaqueBounds(const Image& src, float threshold = 1.0f / 512);
Image cropped(const Image& src, PixelBox box);

}  // namespace ag
