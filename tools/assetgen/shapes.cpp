/*
 * Builds shapes as functions that give the distance from a point to the edge, negative inside,
 * together with a box around the shape. Painting visits only the box and a small margin, so each
 * operation must keep the box large enough for its result. Combining and moving wrap copies of the
 * operands' distance functions, so the results do not depend on the originals staying alive.
 * Stars, hearts, gears and regular polygons only compute corners and leave the distance to
 * polygon().
 */
#include "tools/assetgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ag {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// Needs at least one point, as the first one starts the box.
Box boxAround(const std::vector<Vec>& points, float margin) {
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec p : points) {
        b.minX = std::min(b.minX, p.x), b.maxX = std::max(b.maxX, p.x);
        b.minY = std::min(b.minY, p.y), b.maxY = std::max(b.maxY, p.y);
    }
    return {b.minX - margin, b.minY - margin, b.maxX + margin, b.maxY + margin};
}

Box joined(Box a, Box b) {
    return {std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX), std::max(a.maxY, b.maxY)};
}

float segmentDistance(Vec p, Vec a, Vec b) {
    const Vec pa = p - a, ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    // h is the nearest place along the segment, held between its ends. A segment of no length
    // counts as the point a.
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.0f, 1.0f) : 0.0f;
    return length(pa - ba * h);
}

}  // namespace

float length(Vec v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// In image coordinates y grows downwards, so 0 degrees points right, 90 down and -90 up.
Vec polar(Vec centre, float radius, float degrees) {
    return {centre.x + radius * std::cos(degrees * kDegrees), centre.y + radius * std::sin(degrees * kDegrees)};
}

Shape circle(Vec c, float r) {
    return {[c, r](Vec p) { return length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape ellipse(Vec c, float rx, float ry) {
    // Scaled-circle distance, corrected by the gradient length: exact enough at the edge.
    return {[c, rx, ry](Vec p) {
                // k is 1 on the edge, and dividing by the gradient g turns the scaled distance
                // into pixels. With radii 20 and 10, a point 22 to the right of the centre has k =
                // 1.1 and g = 0.055, giving 0.1 * 1.1 / 0.055 = 2.
                const float x = (p.x - c.x) / rx, y = (p.y - c.y) / ry;
                const float k = std::sqrt(x * x + y * y);
                const float gx = x / rx, gy = y / ry;
                const float g = std::sqrt(gx * gx + gy * gy);
                // At the exact centre the gradient is zero, so the depth is taken from the smaller
                // radius.
                return g > 0 ? (k - 1) * k / g : -std::min(rx, ry);
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

Shape rect(float x, float y, float w, float h) { return roundRect(x, y, w, h, 0); }

Shape roundRect(float x, float y, float w, float h, float r) {
    // Limits the radius to half the shorter side: a 100 by 20 box with radius 50 gets 10 and
    // becomes a pill.
    r = std::min({r, w / 2, h / 2});
    const Vec c{x + w / 2, y + h / 2};
    const float hx = w / 2 - r, hy = h / 2 - r;
    return {[c, hx, hy, r](Vec p) {
                // Symmetry folds the point into one quarter, measured from an inner box that
                // leaves out the rounding. For a 40 by 20 box with radius 5, a point 25 right of
                // the centre has qx = 10 and qy = -5, so the distance is 10 - 5 = 5; the centre
                // itself gives -5 - 5 = -10.
                const float qx = std::fabs(p.x - c.x) - hx, qy = std::fabs(p.y - c.y) - hy;
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
            },
            {x, y, x + w, y + h}};
}

Shape polygon(std::vector<Vec> v) {
    // Taken before v is moved into the function below.
    const Box b = boxAround(v, 0);
    return {[v = std::move(v)](Vec p) {
                float d = segmentDistance(p, v.back(), v[0]);
                bool inside = false;
                for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                    d = std::min(d, segmentDistance(p, v[j], v[i]));
                    // Counts the edges crossed by a ray to the right; an odd count means inside,
                    // so doubly covered areas become holes. The strict comparison on both ends
                    // counts a shared corner once and keeps level edges out of the division.
                    if ((v[i].y > p.y) != (v[j].y > p.y) &&
                        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                        inside = !inside;
                }
                return inside ? -d : d;
            },
            b};
}

Shape capsule(Vec a, Vec b, float thickness) {
    const float r = thickness / 2;
    return {[a, b, r](Vec p) { return segmentDistance(p, a, b) - r; },
            {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r}};
}

Shape strokePath(const std::vector<Vec>& points, float thickness) {
    // Sample the smooth curve (midpoint quadratic pieces) into short segments.
    std::vector<Vec> line;
    // Two points give a straight line. A single point gives no segments, so its distance stays
    // huge and nothing is painted.
    if (points.size() < 3) {
        line = points;
    } else {
        line.push_back(points[0]);
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            // Inner points pull the curve without lying on it, and pieces meet at the midpoints
            // between them, which keeps the joins smooth. Points A, B, C, D give two pieces: A to
            // the middle of BC pulled by B, then on to D pulled by C.
            const Vec a = i == 1 ? points[0] : (points[i - 1] + points[i]) * 0.5f;
            const Vec c = points[i];
            const Vec b = i + 2 == points.size() ? points[i + 1] : (points[i] + points[i + 1]) * 0.5f;
            // Starts at 1 because the piece's first point is already in the line.
            for (int s = 1; s <= 8; ++s) {
                const float t = float(s) / 8;
                line.push_back(a * ((1 - t) * (1 - t)) + c * (2 * (1 - t) * t) + b * (t * t));
            }
        }
    }
    const float r = thickness / 2;
    const Box box = boxAround(line, r);
    return {[line, r](Vec p) {
                float d = 1e9f;
                for (size_t i = 1; i < line.size(); ++i) d = std::min(d, segmentDistance(p, line[i - 1], line[i]));
                return d - r;
            },
            box};
}

Shape regularPolygon(Vec c, float radius, int corners, float rotation) {
    std::vector<Vec> v;
    // The -90 puts the first corner at the top when rotation is 0.
    for (int i = 0; i < corners; ++i)
        v.push_back(polar(c, radius, -90 + rotation + 360.0f * float(i) / float(corners)));
    return polygon(v);
}

Shape star(Vec c, float outer, float inner, int points, float rotation) {
    std::vector<Vec> v;
    // Even corners lie on the outer radius and odd ones on the inner; five points make ten
    // corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i)
        v.push_back(polar(c, i % 2 ? inner : outer, -90 + rotation + 180.0f * float(i) / float(points)));
    return polygon(v);
}

Shape heart(Vec c, float size) {
    std::vector<Vec> v;
    for (int i = 0; i < 64; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * float(i) / 64;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        // The curve is 32 units wide, so size / 32 makes size the width. Its y points up and is
        // flipped below, and the 2 added there roughly centres it: with size 64 the bottom tip, at
        // y = -17, lands 30 pixels below c.
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        v.push_back({c.x + x * size / 32, c.y - (y + 2) * size / 32});
    }
    return polygon(v);
}

Shape gear(Vec c, float outer, float root, float hole, int teeth, float rotation) {
    std::vector<Vec> v;
    // Each tooth is a trapezoid around its own angle, the first pointing right when rotation is 0.
    // With 12 teeth the step is 30 degrees, so the foot reaches 9 degrees to each side and the tip
    // 5.4; straight lines join neighbouring feet.
    const float step = 360.0f / float(teeth);
    for (int i = 0; i < teeth; ++i) {
        const float a = rotation + step * float(i);
        v.push_back(polar(c, root, a - step * 0.30f));
        v.push_back(polar(c, outer, a - step * 0.18f));
        v.push_back(polar(c, outer, a + step * 0.18f));
        v.push_back(polar(c, root, a + step * 0.30f));
    }
    return subtract(polygon(v), circle(c, hole));
}

Shape unite(const Shape& a, const Shape& b) {
    // The nearer edge wins, so a point inside either shape is negative.
    return {[da = a.distance, db = b.distance](Vec p) { return std::min(da(p), db(p)); }, joined(a.bounds, b.bounds)};
}

Shape intersect(const Shape& a, const Shape& b) {
    // For shapes whose boxes do not meet, the minimum ends up above the maximum.
    const Box box{std::max(a.bounds.minX, b.bounds.minX), std::max(a.bounds.minY, b.bounds.minY),
                  std::min(a.bounds.maxX, b.bounds.maxX), std::min(a.bounds.maxY, b.bounds.maxY)};
    // Being inside needs both distances negative. Near a corner formed by the two edges this is
    // less than the true distance, so a grown result keeps sharp corners.
    return {[da = a.distance, db = b.distance](Vec p) { return std::max(da(p), db(p)); }, box};
}

Shape subtract(const Shape& a, const Shape& b) {
    // Negating b's distance swaps its inside and outside. Cutting never adds area, so the box of a
    // still holds.
    return {[da = a.distance, db = b.distance](Vec p) { return std::max(da(p), -db(p)); }, a.bounds};
}

// Shifts the edge along the distance: a point 3 outside is 2 inside after growing by 5. A negative
// amount shrinks the shape and its box.
Shape grown(const Shape& s, float by) {
    const Box b{s.bounds.minX - by, s.bounds.minY - by, s.bounds.maxX + by, s.bounds.maxY + by};
    return {[d = s.distance, by](Vec p) { return d(p) - by; }, b};
}

Shape outline(const Shape& s, float width) {
    const float h = width / 2;
    const Box b{s.bounds.minX - h, s.bounds.minY - h, s.bounds.maxX + h, s.bounds.maxY + h};
    // The band lies half inside and half outside the old edge: width 4 covers distances from -2 to
    // 2.
    return {[d = s.distance, h](Vec p) { return std::fabs(d(p)) - h; }, b};
}

Shape rotated(const Shape& s, Vec pivot, float degrees) {
    const float c = std::cos(degrees * kDegrees), sn = std::sin(degrees * kDegrees);
    std::vector<Vec> corners{{s.bounds.minX, s.bounds.minY},
                             {s.bounds.maxX, s.bounds.minY},
                             {s.bounds.minX, s.bounds.maxY},
                             {s.bounds.maxX, s.bounds.maxY}};
    // The corners turn forwards with the shape, while the function below turns the query point
    // backwards into the unrotated shape. The new box surrounds the turned box, so it can be
    // looser than the shape: a circle turned by 45 degrees gets a box about 1.41 times as wide.
    for (Vec& p : corners) {
        const Vec q = p - pivot;
        p = {pivot.x + q.x * c - q.y * sn, pivot.y + q.x * sn + q.y * c};
    }
    return {[d = s.distance, pivot, c, sn](Vec p) {
                const Vec q = p - pivot;
                return d({pivot.x + q.x * c + q.y * sn, pivot.y - q.x * sn + q.y * c});
            },
            boxAround(corners, 0)};
}

Shape moved(const Shape& s, Vec by) {
    // The point is moved back by the offset, while the box moves forward.
    return {[d = s.distance, by](Vec p) { return d(p - by); },
            {s.bounds.minX + by.x, s.bounds.minY + by.y, s.bounds.maxX + by.x, s.bounds.maxY + by.y}};
}

Shape scaled(const Shape& s, Vec pivot, float f) {
    const Box b{pivot.x + (s.bounds.minX - pivot.x) * f, pivot.y + (s.bounds.minY - pivot.y) * f,
                pivot.x + (s.bounds.maxX - pivot.x) * f, pivot.y + (s.bounds.maxY - pivot.y) * f};
    // The point is scaled back into the original, and the distance found there is multiplied by f
    // to be in pixels again; without that, edges at f = 2 would be twice as soft. f must be above
    // zero, since it is divided by and a negative one would turn the box inside out.
    return {[d = s.distance, pivot, f](Vec p) { return d(pivot + (p - pivot) * (1 / f)) * f; }, b};
}

}  // namespace ag
