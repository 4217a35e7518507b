#pragma once
// Where two frame records put different pixels. A pixel outside every
// triangle run that appeared, vanished or changed between the records sees
// the same runs, in the same order, under the same clips, so it keeps its
// colour; only the rectangles returned need drawing again.

#include <cstddef>
#include <vector>

#include "engine/stage/frame_record.h"

namespace eng {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // y down, from the picture's top-left
    long area() const { return long(w) * h; }
    bool holds(const PixelRect& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
    bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding both.
PixelRect unite(const PixelRect& a, const PixelRect& b);
// The pixels both hold, in `out`; false when they share none.
bool intersect(const PixelRect& a, const PixelRect& b, PixelRect& out);

struct Damage {
    // The whole picture: the view changed, a clip changed, a position is not
    // finite, or the changes cover most of it anyway.
    bool full = false;
    std::vector<PixelRect> rects;  // disjoint enough to draw one by one
};

// Pixels around a triangle's box that are drawn again too: rasterising and
// filtering reach a little past the exact edges.
constexpr int kDamageMargin = 2;
// More rectangles than this are merged; each one costs a pass over the record.
constexpr int kMostDamageRects = 8;

// The pixels command `i` of `record` may touch, margin included, in its own
// view; false when a position is not finite.
bool commandPixels(const FrameRecord& record, size_t i, PixelRect& out);

// What differs between `before` (on screen) and `after` in a picture of
// `width` x `height` pixels.
Damage findDamage(const FrameRecord& before, const FrameRecord& after, int width, int height);

}  // namespace eng
