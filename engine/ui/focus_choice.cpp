#include "engine/ui/focus_choice.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A spot must lie at least this far that way to count as lying that way.
constexpr float kLeast = 1.0f;

// How far apart two spans are on a line; 0 where they overlap.
float gapBetween(float min1, float max1, float min2, float max2) { return std::max({0.0f, min2 - max1, min1 - max2}); }

}  // namespace

std::optional<size_t> nearestSpot(const Rect& from, const std::vector<FocusSpot>& spots, FocusDirection direction) {
    const bool across = direction == FocusDirection::Left || direction == FocusDirection::Right;
    const float sign = direction == FocusDirection::Right || direction == FocusDirection::Up ? 1.0f : -1.0f;
    std::optional<size_t> best;
    float bestScore = 0, bestOffset = 0;
    for (size_t i = 0; i < spots.size(); ++i) {
        const Rect& r = spots[i].rect;
        const float along = sign * (across ? r.midX() - from.midX() : r.midY() - from.midY());
        // Its near edge too must be past the middle: a control mostly below
        // does not count as lying to the right because it sits a little right.
        const float nearEdge = across ? (sign > 0 ? r.minX() : r.maxX()) : (sign > 0 ? r.minY() : r.maxY());
        const float middle = across ? from.midX() : from.midY();
        if (along < kLeast || sign * (nearEdge - middle) < 0) continue;
        const float gap = across ? gapBetween(from.minY(), from.maxY(), r.minY(), r.maxY())
                                 : gapBetween(from.minX(), from.maxX(), r.minX(), r.maxX());
        const float score = along + 2 * gap;
        const float offset = std::fabs(across ? r.midY() - from.midY() : r.midX() - from.midX());
        if (!best || score < bestScore || (score == bestScore && offset < bestOffset)) {
            best = i;
            bestScore = score;
            bestOffset = offset;
        }
    }
    return best;
}

std::vector<size_t> readingOrder(const std::vector<FocusSpot>& spots) {
    std::vector<size_t> order(spots.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Part by part, top to bottom; rows are then cut from that list.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (spots[a].part != spots[b].part) return spots[a].part < spots[b].part;
        return spots[a].rect.midY() > spots[b].rect.midY();
    });
    for (size_t rowStart = 0; rowStart < order.size();) {
        const FocusSpot& first = spots[order[rowStart]];
        size_t rowEnd = rowStart + 1;
        while (rowEnd < order.size() && spots[order[rowEnd]].part == first.part &&
               first.rect.midY() - spots[order[rowEnd]].rect.midY() <= first.rect.size.height / 2)
            ++rowEnd;
        std::stable_sort(order.begin() + long(rowStart), order.begin() + long(rowEnd),
                         [&](size_t a, size_t b) { return spots[a].rect.midX() < spots[b].rect.midX(); });
        rowStart = rowEnd;
    }
    return order;
}

}  // namespace eng
