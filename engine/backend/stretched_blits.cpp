/*
 * Replays a recorded frame into a canvas that draws nothing, asks the real canvas about each six
 * vertices, and collects the visible parts of stretched blits. Those then widen a caller's
 * rectangles until none cuts through a blit. Clip changes are followed in replay order, since each
 * blit is cut by the clip in force at its draw.
 */
#include "engine/backend/stretched_blits.h"

namespace eng {
namespace {

// Walks a record as the canvas would draw it, noting the stretched blits.
class BlitFinder : public Canvas {
public:
    explicit BlitFinder(const SdlCanvas& canvas) : canvas_(canvas) {}

    std::vector<PixelRect> blits;

    void drawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count, BlendMode) override {
        if (!texture || clippedAway_) return;
        for (size_t i = 0; i + 6 <= count; i += 6) {
            SDL_Rect r{};
            PixelRect cut;
            if (canvas_.stretchedBlit(texture, vertices + i, r) && intersect({r.x, r.y, r.w, r.h}, clip_, cut))
                blits.push_back(cut);
        }
    }

    void setClip(const Rect* worldRect) override {
        clippedAway_ = false;
        if (!worldRect) {
            clip_ = kEverywhere;
            return;
        }
        const SDL_Rect c = clipPixels(*worldRect, canvas_.scale(), canvas_.worldHeight());
        clip_ = {c.x, c.y, c.w, c.h};
        clippedAway_ = c.w <= 0 || c.h <= 0;
    }

private:
    // Reaches from -16777216 to 16777216 on each axis, so left plus width stays well inside an
    // int.
    static constexpr PixelRect kEverywhere{-(1 << 24), -(1 << 24), 1 << 25, 1 << 25};
    const SdlCanvas& canvas_;
    PixelRect clip_ = kEverywhere;
    bool clippedAway_ = false;
};

}  // namespace

std::vector<PixelRect> stretchedBlits(const FrameRecord& record, const SdlCanvas& canvas) {
    BlitFinder finder(canvas);
    record.replay(finder);
    return std::move(finder.blits);
}

void holdWhole(std::vector<PixelRect>& rects, const std::vector<PixelRect>& blits) {
    // Repeats until a pass changes nothing, since growth can reach a blit already passed: 0..10
    // meets a blit 8..20, becomes 0..20, and now touches one at 15..30.
    for (bool grown = true; grown;) {
        grown = false;
        for (PixelRect& r : rects)
            for (const PixelRect& b : blits) {
                PixelRect common;
                if (intersect(r, b, common) && !r.holds(b)) {
                    r = unite(r, b);
                    grown = true;
                }
            }
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size();) {
                PixelRect common;
                // After an erase the next rectangle slides into slot b, so b advances only when
                // nothing was joined.
                if (intersect(rects[a], rects[b], common)) {
                    rects[a] = unite(rects[a], rects[b]);
                    rects.erase(rects.begin() + long(b));
                    grown = true;
                } else {
                    ++b;
                }
            }
    }
}

}  // namespace eng
