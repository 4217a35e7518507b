#include "tools/assetgen/raster.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/work_queue.h"

namespace ag {

void fill(Image& img, const Shape& s, const Paint& p, FillStyle style) {
    const float soft = std::max(style.softness, 0.01f);
    const float reach = soft / 2 + 1;
    const int x0 = std::max(0, int(std::floor(s.bounds.minX - reach)));
    const int y0 = std::max(0, int(std::floor(s.bounds.minY - reach)));
    const int x1 = std::min(img.width(), int(std::ceil(s.bounds.maxX + reach)));
    const int y1 = std::min(img.height(), int(std::ceil(s.bounds.maxY + reach)));
    // Every pixel depends on nothing but its own place, so large shapes are
    // painted a band of rows per thread, with the same result as in one pass.
    forRows(y0, y1, x1 - x0, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vec q{float(x) + 0.5f, float(y) + 0.5f};
                const float coverage = clamp01(0.5f - s.distance(q) / soft);
                if (coverage <= 0) continue;
                img.paint(x, y, p(q), coverage * style.opacity, style.blend);
            }
    });
}

void fill(Image& img, const Shape& s, Rgba c, FillStyle style) { fill(img, s, solid(c), style); }

void stroke(Image& img, const Shape& s, float width, const Paint& p, FillStyle style) {
    fill(img, outline(s, width), p, style);
}

void stroke(Image& img, const Shape& s, float width, Rgba c, FillStyle style) {
    stroke(img, s, width, solid(c), style);
}

namespace {

// Draws the shape alone into a scratch picture with room for a blur.
Image shapeLayer(const Shape& s, Rgba c, float margin, int& left, int& top) {
    left = int(std::floor(s.bounds.minX - margin));
    top = int(std::floor(s.bounds.minY - margin));
    const int w = int(std::ceil(s.bounds.maxX + margin)) - left;
    const int h = int(std::ceil(s.bounds.maxY + margin)) - top;
    Image layer(std::max(w, 1), std::max(h, 1));
    fill(layer, moved(s, {-float(left), -float(top)}), c);
    return layer;
}

}  // namespace

void glow(Image& img, const Shape& s, Rgba c, float radius, Blend blend) {
    int left = 0, top = 0;
    const Image layer = shapeLayer(s, c, radius * 2 + 2, left, top);
    composite(img, blurred(layer, radius), left, top, 1.0f, blend);
}

void shadow(Image& img, const Shape& s, Vec offset, float radius, Rgba c) { glow(img, moved(s, offset), c, radius); }

void glossHighlight(Image& img, Vec c, float r, float strength) {
    // Broad sheen: an ellipse in the upper part fading downwards.
    const Vec sheenCentre{c.x - r * 0.18f, c.y - r * 0.42f};
    fill(img, ellipse(sheenCentre, r * 0.62f, r * 0.40f),
         linear({0, sheenCentre.y - r * 0.40f}, {0, sheenCentre.y + r * 0.40f},
                {{0, withAlpha(kWhite, 0.75f * strength)}, {1, withAlpha(kWhite, 0)}}),
         {1.0f, Blend::Over, 2.0f});
    // Sharp spot.
    const Vec spot{c.x - r * 0.42f, c.y - r * 0.45f};
    fill(img, ellipse(spot, r * 0.17f, r * 0.11f), withAlpha(kWhite, 0.95f * strength), {1.0f, Blend::Over, 1.5f});
    // Soft rim light at the lower right.
    fill(img, subtract(circle(c, r * 0.92f), circle({c.x - r * 0.12f, c.y - r * 0.14f}, r * 0.9f)),
         withAlpha(kWhite, 0.28f * strength), {1.0f, Blend::Over, 2.5f});
}

void innerShade(Image& img, const Shape& s, float depth, Rgba c, Vec offset) {
    // The part of the shape not covered by a shrunk, shifted copy of itself.
    const Shape band = subtract(s, moved(grown(s, -depth), offset));
    fill(img, band, c, {1.0f, Blend::Atop, depth});
}

}  // namespace ag
