#pragma once
// Shapes as signed distance functions in pixels (negative inside), with the
// box that holds them. Distances stay exact near the edge, which is all the
// anti-aliased fill needs; combinations may be approximate further away.

#include <functional>
#include <vector>

namespace ag {

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float s) { return {a.x * s, a.y * s}; }
float length(Vec v);
// A point at this angle (degrees, clockwise on screen since y is down) and distance.
Vec polar(Vec centre, float radius, float degrees);

struct Box {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct Shape {
    std::function<float(Vec)> distance;
    Box bounds;
};

Shape circle(Vec centre, float radius);
Shape ellipse(Vec centre, float rx, float ry);
Shape rect(float x, float y, float w, float h);
Shape roundRect(float x, float y, float w, float h, float radius);
// A closed polygon through the points (either winding).
Shape polygon(std::vector<Vec> points);
// A line of this thickness with round ends.
Shape capsule(Vec a, Vec b, float thickness);
// A smooth open path (quadratic pieces through the points) of this thickness.
Shape strokePath(const std::vector<Vec>& points, float thickness);
// Regular polygon and star, first corner pointing up.
Shape regularPolygon(Vec centre, float radius, int corners, float rotationDegrees = 0);
Shape star(Vec centre, float outer, float inner, int points, float rotationDegrees = 0);
Shape heart(Vec centre, float size);
// A gear: teeth around a disc with a hole.
Shape gear(Vec centre, float outer, float root, float hole, int teeth, float rotationDegrees = 0);

Shape unite(const Shape& a, const Shape& b);
Shape intersect(const Shape& a, const Shape& b);
Shape subtract(const Shape& a, const Shape& b);
// Grows (positive) or shrinks the shape by this many pixels.
Shape grown(const Shape& s, float by);
// A band of this width centred on the shape's edge.
Shape outline(const Shape& s, float width);
// Turned by degrees about a pivot, then moved.
Shape rotated(const Shape& s, Vec pivot, float degrees);
Shape moved(const Shape& s, Vec by);
Shape scaled(const Shape& s, Vec pivot, float factor);

}  // namespace ag
