#pragma once
// Colours with straight (not premultiplied) alpha, components 0..1.

#include <algorithm>
#include <cstdint>

namespace ag {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB with an alpha.
constexpr Rgba hex(uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f, alpha};
}

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Linear mix of two colours, t = 0 gives a.
inline Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Rgba withAlpha(Rgba c, float alpha) { return {c.r, c.g, c.b, alpha}; }
// Towards white (t > 0) or black (t < 0), alpha kept.
inline Rgba shade(Rgba c, float t) { return t >= 0 ? mix(c, {1, 1, 1, c.a}, t) : mix(c, {0, 0, 0, c.a}, -t); }

// Hue in degrees, saturation and value 0..1.
Rgba hsv(float hueDegrees, float saturation, float value, float alpha = 1.0f);

constexpr Rgba kWhite{1, 1, 1, 1};
constexpr Rgba kBlack{0, 0, 0, 1};
constexpr Rgba kClear{0, 0, 0, 0};

}  // namespace ag
