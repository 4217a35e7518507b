/*
 * Holds the vector, rectangle and affine arithmetic too long for the header. Affine works in
 * double and narrows to float only when it yields points, vectors or rectangles.
 */
#include "engine/base/geometry.h"

#include <algorithm>

namespace eng {

Vec2 Vec2::normalized() const {
    float len = length();
    if (len == 0) return {};
    return {x / len, y / len};
}

bool Rect::contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }

Affine Affine::rotationScale(double clockwiseDegrees, double sx, double sy) {
    // With y up, positive angles turn counterclockwise, hence the minus: 90 degrees clockwise
    // takes (1, 0) to (0, -1).
    double r = -clockwiseDegrees * 3.14159265358979323846 / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, 0, 0};
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Vec2 Affine::apply(Vec2 p) const {
    return {static_cast<float>(a * p.x + c * p.y + tx), static_cast<float>(b * p.x + d * p.y + ty)};
}

Vec2 Affine::applyVector(Vec2 v) const {
    return {static_cast<float>(a * v.x + c * v.y), static_cast<float>(b * v.x + d * v.y)};
}

Affine Affine::inverse() const {
    double det = a * d - b * c;
    // A transform that flattens the plane, such as one with a zero scale, has no inverse; identity
    // is returned instead.
    if (det == 0) return identity();
    double inv = 1.0 / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// Rotation or a negative scale can make any corner the outermost, so all four are transformed and
// their extremes taken.
Rect Affine::applyRect(const Rect& r) const {
    Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
                       apply({r.maxX(), r.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
