#pragma once
// Points, sizes, rectangles and affine transforms in design units (y up).

#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // Unit vector in the same direction; the zero vector stays zero.
    Vec2 normalized() const;
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0, height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    float minX() const { return origin.x; }
    float midX() const { return origin.x + size.width / 2; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float midY() const { return origin.y + size.height / 2; }
    float maxY() const { return origin.y + size.height; }
    // Edges are inside: a point on the border counts as contained.
    bool contains(Vec2 p) const;
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// Computed in double so that long parent chains convert back exactly.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine identity() { return {}; }
    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    // Clockwise rotation in degrees with scale, about the origin.
    static Affine rotationScale(double clockwiseDegrees, double sx, double sy);

    // this ∘ o: apply o first, then this.
    Affine operator*(const Affine& o) const;
    Vec2 apply(Vec2 p) const;
    Vec2 applyVector(Vec2 v) const;  // no translation
    Affine inverse() const;
    // The smallest axis-aligned rectangle holding the transformed rect.
    Rect applyRect(const Rect& r) const;
};

constexpr float kDegreesToRadians = 0.017453292519943295f;

}  // namespace eng
