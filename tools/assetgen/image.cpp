/*
 * Holds the pixel work beneath the drawing code: blending, scaling, blurring, cropping and
 * conversion to bytes. Pixels are stored premultiplied, while Rgba colours are straight, so code
 * that passes a stored pixel to paint() first divides by its alpha. Blending goes through paint(),
 * which also does the clipping. The helpers that return an Image leave their source untouched.
 */
#include "tools/assetgen/image.h"

#include <cassert>
#include <cmath>

namespace ag {

Rgba hsv(float hueDegrees, float saturation, float value, float alpha) {
    // Any hue is wrapped into one turn first, so -60 acts as 300. Hue 120 at full saturation and
    // value gives c 1, x 0 and m 0, hence pure green.
    float h = std::fmod(hueDegrees, 360.0f);
    if (h < 0) h += 360.0f;
    const float c = value * saturation;
    const float x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, alpha};
}

Image::Image(int width, int height) : w_(width), h_(height), px_(size_t(width) * size_t(height)) {
    assert(width >= 0 && height >= 0);
}

// Takes a straight colour and multiplies it by alpha itself. Points outside the image are ignored,
// so shapes may overhang the edge.
void Image::paint(int x, int y, Rgba c, float coverage, Blend mode) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float a = clamp01(c.a * coverage);
    if (a <= 0) return;
    Pixel& d = at(x, y);
    switch (mode) {
        case Blend::Over:
            // Half-transparent red over opaque blue gives red 0.5, blue 0.5 and alpha 1.
            d.r = c.r * a + d.r * (1 - a);
            d.g = c.g * a + d.g * (1 - a);
            d.b = c.b * a + d.b * (1 - a);
            d.a = a + d.a * (1 - a);
            break;
        case Blend::Add:
            d.r = std::min(1.0f, d.r + c.r * a);
            d.g = std::min(1.0f, d.g + c.g * a);
            d.b = std::min(1.0f, d.b + c.b * a);
            d.a = std::min(1.0f, a + d.a * (1 - a));
            // Keep premultiplied colour within its alpha.
            d.r = std::min(d.r, d.a), d.g = std::min(d.g, d.a), d.b = std::min(d.b, d.a);
            break;
        case Blend::Atop:
            // Alpha is left as it was and the new colour is scaled by it, so clear pixels stay
            // clear.
            d.r = c.r * a * d.a + d.r * (1 - a);
            d.g = c.g * a * d.a + d.g * (1 - a);
            d.b = c.b * a * d.a + d.b * (1 - a);
            break;
        case Blend::Erase: d.r *= 1 - a, d.g *= 1 - a, d.b *= 1 - a, d.a *= 1 - a; break;
    }
}

void Image::fill(Rgba c) {
    for (Pixel& p : px_) p = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

namespace {
uint8_t toByte(float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); }
}  // namespace

std::vector<uint8_t> Image::toRgba8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Pixel& p = px_[i];
        const uint8_t a = toByte(p.a);
        if (a == 0) continue;  // fully clear pixels stay 0,0,0,0 so output is canonical
        // The test on the rounded byte also guards this division: an alpha under 0.5/255 has
        // already been skipped.
        const float inv = 1.0f / p.a;
        out[i * 4 + 0] = toByte(p.r * inv);
        out[i * 4 + 1] = toByte(p.g * inv);
        out[i * 4 + 2] = toByte(p.b * inv);
        out[i * 4 + 3] = a;
    }
    return out;
}

std::vector<uint8_t> Image::toRgb8(Rgba backdrop) const {
    std::vector<uint8_t> out(px_.size() * 3);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Pixel& p = px_[i];
        // The colour is already multiplied by alpha, so just the backdrop needs weighting by what
        // shows through.
        out[i * 3 + 0] = toByte(p.r + backdrop.r * (1 - p.a));
        out[i * 3 + 1] = toByte(p.g + backdrop.g * (1 - p.a));
        out[i * 3 + 2] = toByte(p.b + backdrop.b * (1 - p.a));
    }
    return out;
}

void composite(Image& dst, const Image& src, int x, int y, float opacity, Blend mode) {
    for (int sy = 0; sy < src.height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dst.height()) continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= dst.width()) continue;
            const Pixel& s = src.at(sx, sy);
            if (s.a <= 0) continue;
            // paint() multiplies by alpha again, so passing the stored colour directly would
            // darken soft edges.
            const float inv = 1.0f / s.a;
            dst.paint(dx, dy, {s.r * inv, s.g * inv, s.b * inv, s.a}, opacity, mode);
        }
    }
}

namespace {

// Premultiplied sample with bilinear filtering; outside is clear.
Pixel sampleBilinear(const Image& src, float fx, float fy) {
    // Pixel centres lie at half coordinates. An fx of 2.5 reads pixel 2 alone; 3.0 blends pixels 2
    // and 3 equally.
    const float x = fx - 0.5f, y = fy - 0.5f;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float tx = x - float(x0), ty = y - float(y0);
    Pixel out;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int sx = x0 + i, sy = y0 + j;
            if (sx < 0 || sy < 0 || sx >= src.width() || sy >= src.height()) continue;
            const float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
            const Pixel& p = src.at(sx, sy);
            out.r += p.r * w, out.g += p.g * w, out.b += p.b * w, out.a += p.a * w;
        }
    return out;
}

}  // namespace

void compositeScaled(Image& dst, const Image& src, float x, float y, float w, float h, float opacity) {
    if (src.empty() || w <= 0 || h <= 0) return;
    // Source pixels per destination pixel. Shrinking 100 to 25 gives 4, hence 4 x 4 taps;
    // enlarging uses one tap, and the cap of 8 limits the cost.
    const float sx = float(src.width()) / w, sy = float(src.height()) / h;
    // Shrinking: average several bilinear taps per destination pixel.
    const int taps = std::clamp(int(std::ceil(std::max(sx, sy))), 1, 8);
    const int x0 = std::max(0, int(std::floor(x))), x1 = std::min(dst.width(), int(std::ceil(x + w)));
    const int y0 = std::max(0, int(std::floor(y))), y1 = std::min(dst.height(), int(std::ceil(y + h)));
    for (int dy = y0; dy < y1; ++dy)
        for (int dx = x0; dx < x1; ++dx) {
            Pixel acc;
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    const float px = (float(dx) + (float(i) + 0.5f) / float(taps) - x) * sx;
                    const float py = (float(dy) + (float(j) + 0.5f) / float(taps) - y) * sy;
                    if (px < 0 || py < 0 || px > float(src.width()) || py > float(src.height())) continue;
                    Pixel p = sampleBilinear(src, px, py);
                    acc.r += p.r, acc.g += p.g, acc.b += p.b, acc.a += p.a;
                }
            // Colour is divided by the summed alpha, so clear taps do not darken it. Alpha is
            // divided by the full tap count, including taps outside the source, which softens
            // edges at fractional positions.
            const float n = float(taps * taps);
            if (acc.a <= 0) continue;
            const float inv = 1.0f / acc.a;
            dst.paint(dx, dy, {acc.r * inv, acc.g * inv, acc.b * inv, acc.a / n}, opacity);
        }
}

namespace {

// One box pass along rows (horizontal) or columns, radius r, clear outside.
void boxPass(const Image& src, Image& dst, int r, bool horizontal) {
    const int w = src.width(), h = src.height();
    const int lines = horizontal ? h : w, len = horizontal ? w : h;
    const float norm = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto get = [&](int i) -> const Pixel& { return horizontal ? src.at(i, l) : src.at(l, i); };
        Pixel sum;
        // Starts with the window for position 0, of which only 0..r lies inside the image.
        for (int i = 0; i <= std::min(r, len - 1); ++i) {
            const Pixel& p = get(i);
            sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
        }
        for (int i = 0; i < len; ++i) {
            Pixel& out = horizontal ? dst.at(i, l) : dst.at(l, i);
            out = {sum.r * norm, sum.g * norm, sum.b * norm, sum.a * norm};
            // The sum slides instead of being rebuilt, so cost does not grow with r. With r = 2,
            // position 5 covers 3..7; adding 8 and dropping 3 gives 4..8 for the next.
            const int add = i + r + 1, drop = i - r;
            if (add < len) {
                const Pixel& p = get(add);
                sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
            }
            if (drop >= 0) {
                const Pixel& p = get(drop);
                sum.r -= p.r, sum.g -= p.g, sum.b -= p.b, sum.a -= p.a;
            }
        }
    }
}

}  // namespace

Image blurred(const Image& src, float radius) {
    // Three box passes of this width approximate a Gaussian of sigma ~ radius/2.
    const int r = std::max(1, int(std::lround(radius / 2.0f)));
    // The two images swap roles: rows go from a to b, columns from b back to a, so the result ends
    // in a. The size is unchanged, so blur spreading past the edge is lost unless the source has a
    // clear border, which padded() can add.
    Image a = src, b(src.width(), src.height());
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, r, true);
        boxPass(b, a, r, false);
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Pixel& p = a.at(x, y);
            // Repeated adding and subtracting leaves small float errors. This restores the rule
            // that alpha is not negative and colour stays within it.
            p.a = std::max(0.0f, p.a);
            p.r = std::clamp(p.r, 0.0f, p.a), p.g = std::clamp(p.g, 0.0f, p.a), p.b = std::clamp(p.b, 0.0f, p.a);
        }
    return a;
}

Image tinted(const Image& src, Rgba colour) {
    Image out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            // Only the source's alpha is used, so it serves as a stencil for the new colour.
            const float a = src.at(x, y).a * colour.a;
            out.at(x, y) = {colour.r * a, colour.g * a, colour.b * a, a};
        }
    return out;
}

Image flippedHorizontally(const Image& src) {
    Image out(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) out.at(src.width() - 1 - x, y) = src.at(x, y);
    return out;
}

Image padded(const Image& src, int border) {
    Image out(src.width() + 2 * border, src.height() + 2 * border);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) out.at(x + border, y + border) = src.at(x, y);
    return out;
}

PixelBox opaqueBounds(const Image& src, float threshold) {
    int minX = src.width(), minY = src.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (src.at(x, y).a >= threshold) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    // maxX is still -1 when no pixel reaches the threshold, and an empty box is returned.
    // Otherwise both ends are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The box must lie within src, as one from opaqueBounds() on the same image does; no clipping is
// done here.
Image cropped(const Image& src, PixelBox box) {
    Image out(box.w, box.h);
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) out.at(x, y) = src.at(box.x + x, box.y + y);
    return out;
}

}  // namespace ag
