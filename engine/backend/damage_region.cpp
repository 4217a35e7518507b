#include "engine/backend/damage_region.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

namespace {

long overlap(const PixelRect& a, const PixelRect& b) {
    PixelRect common;
    return intersect(a, b, common) ? common.area() : 0;
}

// Pixels a union costs beyond the two rectangles it replaces.
long mergeCost(const PixelRect& a, const PixelRect& b) {
    // Two 10x10 boxes at x 0 and x 20 unite to 30x10, so the cost is 300 - 200 + 0 = 100 pixels.
    return unite(a, b).area() - a.area() - b.area() + overlap(a, b);
}

// How far ahead the lists are searched for the place they meet again.
constexpr size_t kLookAhead = 32;

class Collector {
public:
    Collector(int width, int height) : width_(width), height_(height) {}

    bool full = false;
    std::vector<PixelRect> rects;

    void add(const FrameRecord& record, size_t i) {
        PixelRect box;
        // Once set, `full` sticks and later commands are ignored. A clip command sets it because
        // it can alter pixels of other commands, which no box of its own would cover.
        if (full || (full = record.isClip(i) || !commandPixels(record, i, box))) return;
        const int x0 = std::max(box.x, 0), y0 = std::max(box.y, 0);
        const int x1 = std::min(box.x + box.w, width_), y1 = std::min(box.y + box.h, height_);
        if (x1 > x0 && y1 > y0) rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }

private:
    int width_, height_;
};

// Joins rectangles that overlap or lie so close that one pass over their
// union costs little more, then the cheapest pairs until few are left.
void merge(std::vector<PixelRect>& rects) {
    constexpr long kCheapMerge = 32 * 32;
    for (bool joined = true; joined;) {
        joined = false;
        // Each join restarts the search: the erase shifts the indices, and the grown rectangle may
        // now reach ones already passed.
        for (size_t a = 0; a < rects.size() && !joined; ++a)
            for (size_t b = a + 1; b < rects.size() && !joined; ++b)
                if (overlap(rects[a], rects[b]) > 0 || mergeCost(rects[a], rects[b]) <= kCheapMerge) {
                    rects[a] = unite(rects[a], rects[b]);
                    rects.erase(rects.begin() + long(b));
                    joined = true;
                }
    }
    while (rects.size() > size_t(kMostDamageRects)) {
        size_t bestA = 0, bestB = 1;
        long best = mergeCost(rects[0], rects[1]);
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b)
                if (const long c = mergeCost(rects[a], rects[b]); c < best) {
                    best = c;
                    bestA = a;
                    bestB = b;
                }
        rects[bestA] = unite(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + long(bestB));
        merge(rects);  // the union may now overlap others
    }
}

}  // namespace

bool commandPixels(const FrameRecord& record, size_t i, PixelRect& out) {
    const double scale = record.scale(), worldHeight = record.worldHeight();
    const Rect r = record.bounds(i);
    const double x0 = std::floor(double(r.minX()) * scale) - kDamageMargin;
    // World y points up and picture y down, so the top edge comes from maxY: with height 100,
    // scale 2 and maxY 90 it is 20, less the margin 18.
    const double y0 = std::floor((worldHeight - double(r.maxY())) * scale) - kDamageMargin;
    const double x1 = std::ceil(double(r.maxX()) * scale) + kDamageMargin;
    const double y1 = std::ceil((worldHeight - double(r.minY())) * scale) + kDamageMargin;
    constexpr double kFar = 1 << 24;  // beyond any picture, within an int
    for (double v : {x0, y0, x1, y1})
        if (!std::isfinite(v)) return false;
    // Clamping comes before the cast because converting a double outside int's range is undefined.
    const auto clampFar = [&](double v) { return int(std::clamp(v, -kFar, kFar)); };
    out = {clampFar(x0), clampFar(y0), clampFar(x1) - clampFar(x0), clampFar(y1) - clampFar(y0)};
    return true;
}

Damage findDamage(const FrameRecord& before, const FrameRecord& after, int width, int height) {
    Damage damage;
    const float sb = before.scale(), sa = after.scale(), hb = before.worldHeight(), ha = after.worldHeight();
    if (width <= 0 || height <= 0 || std::memcmp(&sb, &sa, sizeof sb) != 0 || std::memcmp(&hb, &ha, sizeof hb) != 0) {
        damage.full = true;
        return damage;
    }
    // Walk both lists in step. Where they part with more runs left in one,
    // find the nearest place they meet again: runs left out of one (vanished)
    // or put into the other (appeared) change their own pixels only; with no
    // such place near, the two runs in hand changed into each other.
    const size_t n = before.commandCount(), m = after.commandCount();
    const auto same = [&](size_t i, size_t j) { return i < n && j < m && before.sameCommand(i, after, j); };
    Collector changed(width, height);
    size_t i = 0, j = 0;
    while ((i < n || j < m) && !changed.full) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        // As many runs left in each: taken as changed in place, as most are.
        size_t vanished = 0, appeared = 0;
        if (n - std::min(i, n) != m - std::min(j, m) && !same(i + 1, j + 1))
            for (size_t d = 1; d <= kLookAhead && !vanished && !appeared; ++d) {
                if (same(i + d, j))
                    vanished = d;
                else if (same(i, j + d))
                    appeared = d;
            }
        if (vanished) {
            for (; vanished > 0; --vanished) changed.add(before, i++);
        } else if (appeared) {
            for (; appeared > 0; --appeared) changed.add(after, j++);
        } else {
            if (i < n) changed.add(before, i++);
            if (j < m) changed.add(after, j++);
        }
    }
    if (changed.full) {
        damage.full = true;
        return damage;
    }
    merge(changed.rects);
    long area = 0;
    for (const PixelRect& r : changed.rects) area += r.area();
    if (area * 2 > long(width) * height) {
        damage.full = true;
        return damage;
    }
    damage.rects = std::move(changed.rects);
    return damage;
}

}  // namespace eng
