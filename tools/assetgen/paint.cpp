/*
 * Each maker returns a function that owns copies of its parameters, so a paint can outlive the
 * call that built it. The gradients reduce a point to one position t and leave the mixing to
 * colourAt(), which needs at least one stop, in rising order of position.
 */
#include "tools/assetgen/paint.h"

#include <cmath>
#include <numbers>

namespace ag {

Rgba colourAt(const std::vector<Stop>& stops, float t) {
    if (t <= stops.front().at) return stops.front().colour;
    if (t >= stops.back().at) return stops.back().colour;
    for (size_t i = 1; i < stops.size(); ++i) {
        // Two stops at the same position make a hard edge: t equal to it takes the first, anything
        // beyond mixes from the second.
        if (t > stops[i].at) continue;
        const Stop& a = stops[i - 1];
        const Stop& b = stops[i];
        const float span = b.at - a.at;
        const float k = span > 0 ? (t - a.at) / span : 1;
        const float alpha = a.colour.a + (b.colour.a - a.colour.a) * k;
        if (alpha <= 0) return {0, 0, 0, 0};
        // Weighting by alpha and dividing it out again keeps hues: halfway from opaque white to
        // clear black, alpha is 0.5 and each channel (1 * 0.5 + 0) / 0.5 = 1, still white.
        auto ch = [&](float ca, float cb) { return (ca * a.colour.a * (1 - k) + cb * b.colour.a * k) / alpha; };
        return {ch(a.colour.r, b.colour.r), ch(a.colour.g, b.colour.g), ch(a.colour.b, b.colour.b), alpha};
    }
    return stops.back().colour;
}

Paint solid(Rgba c) {
    return [c](Vec) { return c; };
}

Paint linear(Vec a, Vec b, std::vector<Stop> stops) {
    const Vec d = b - a;
    const float len2 = d.x * d.x + d.y * d.y;
    return [a, d, len2, stops = std::move(stops)](Vec p) {
        const Vec q = p - a;
        // The projection onto d gives 0 at a and 1 at b, which must be different points.
        return colourAt(stops, (q.x * d.x + q.y * d.y) / len2);
    };
}

Paint radial(Vec c, float radius, std::vector<Stop> stops) {
    return [c, radius, stops = std::move(stops)](Vec p) { return colourAt(stops, length(p - c) / radius); };
}

Paint conic(Vec c, float start, std::vector<Stop> stops) {
    return [c, start, stops = std::move(stops)](Vec p) {
        float deg = std::atan2(p.y - c.y, p.x - c.x) * 180.0f / std::numbers::pi_v<float> - start;
        deg = std::fmod(deg, 360.0f);
        // fmod keeps the sign, so negative angles need a turn added: with start -90, a point at
        // -135 degrees gives -45, then 315, and t is 0.875.
        if (deg < 0) deg += 360.0f;
        return colourAt(stops, deg / 360.0f);
    };
}

Paint faded(Paint p, std::function<float(Vec)> alpha) {
    return [p = std::move(p), alpha = std::move(alpha)](Vec q) {
        Rgba c = p(q);
        c.a *= clamp01(alpha(q));
        return c;
    };
}

}  // namespace ag
