/*
 * Computes a row of discs from two numbers and hands them to the canvas as one batch of triangles.
 * The setters keep current_ below count_, or at 0 without pages, so draw() needs no range checks.
 */
#include "engine/ui/page_dots.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/canvas.h"

namespace eng {
namespace {

constexpr int kDiscSegments = 16;
constexpr float kTurn = 6.28318530717958647692f;

// The dot's own colour under the colour and opacity its parents hand down.
Color4 tinted(Color4 dot, const DrawState& state) {
    const Color4 inherited = vertexColor(state);
    // Channels multiply as fractions of 255: a dot alpha of 90 under an inherited 128 gives 90 *
    // 128 / 255 = 45.
    return {uint8_t(dot.r * inherited.r / 255), uint8_t(dot.g * inherited.g / 255), uint8_t(dot.b * inherited.b / 255),
            uint8_t(dot.a * inherited.a / 255)};
}

}  // namespace

PageDots::PageDots(size_t pageCount) {
    setAnchor({0.5f, 0.5f});
    setPageCount(pageCount);
}

PageDots* PageDots::create(size_t pageCount) { return new PageDots(pageCount); }

void PageDots::setPageCount(size_t count) {
    count_ = count;
    if (current_ >= count_) current_ = count_ ? count_ - 1 : 0;
    // Three pages span two gaps and a radius at either end: 2 * 24 + 12 = 60. Zero pages need
    // their own case, as the formula would give -12.
    setContentSize({count_ ? (float(count_) - 1) * kSpacing + 2 * kRadius : 0, 2 * kRadius});
}

void PageDots::setCurrentPage(size_t index) { current_ = count_ ? std::min(index, count_ - 1) : 0; }

Vec2 PageDots::dotCentre(size_t index) const { return {kRadius + float(index) * kSpacing, kRadius}; }

void PageDots::draw(Canvas& canvas, const DrawState& state) const {
    std::vector<CanvasVertex> fan;
    // Each segment is a separate triangle of three vertices, so a dot takes 16 * 3 = 48.
    fan.reserve(count_ * kDiscSegments * 3);
    for (size_t i = 0; i < count_; ++i) {
        const Color4 c = tinted(i == current_ ? kCurrentColor : kOtherColor, state);
        const Vec2 centre = dotCentre(i);
        for (int s = 0; s < kDiscSegments; ++s) {
            const float a0 = kTurn * float(s) / kDiscSegments, a1 = kTurn * float(s + 1) / kDiscSegments;
            fan.push_back({state.world.apply(centre), {}, c});
            fan.push_back({state.world.apply(centre + Vec2{std::cos(a0), std::sin(a0)} * kRadius), {}, c});
            fan.push_back({state.world.apply(centre + Vec2{std::cos(a1), std::sin(a1)} * kRadius), {}, c});
        }
    }
    if (!fan.empty()) canvas.drawTriangles(nullptr, fan.data(), fan.size(), blendMode());
}

}  // namespace eng
