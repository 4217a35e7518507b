#include "engine/backend/damage_painter.h"

#include <cmath>

#include "engine/backend/damage_region.h"
#include "engine/backend/sdl_canvas.h"
#include "engine/backend/stretched_blits.h"

namespace eng {
namespace {

// Hands a record's commands to an SdlCanvas inside one damaged rectangle:
// the record's own clips are cut to the rectangle, and drawing whose clip
// misses it is dropped.
class RectCanvas : public Canvas {
public:
    RectCanvas(SDL_Renderer* renderer, SdlCanvas& out, const SDL_Rect& rect, float scale, float worldHeight)
        : renderer_(renderer), out_(out), rect_(rect), scale_(scale), worldHeight_(worldHeight) {
        SDL_RenderSetClipRect(renderer_, &rect_);
    }

    void drawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count, BlendMode blend) override {
        if (!missed_) out_.drawTriangles(texture, vertices, count, blend);
    }

    void setClip(const Rect* worldRect) override {
        // Triangles handed over so far belong under the old clip, so they go out before it
        // changes.
        out_.flush();
        SDL_Rect cut = rect_;
        if (worldRect) {
            const SDL_Rect clip = clipPixels(*worldRect, scale_, worldHeight_);
            // A clip covering x 0 to 50 against a rectangle covering 40 to 100 leaves 40 to 50.
            // With no overlap the renderer's clip stays as it was, and drawing is dropped until a
            // later setClip() hits.
            missed_ = !SDL_IntersectRect(&clip, &rect_, &cut);
        } else {
            missed_ = false;
        }
        if (!missed_) SDL_RenderSetClipRect(renderer_, &cut);
    }

private:
    SDL_Renderer* renderer_;
    SdlCanvas& out_;
    SDL_Rect rect_;
    float scale_, worldHeight_;
    bool missed_ = false;
};

}  // namespace

// SDL_DestroyRenderer() frees the renderer's textures too, so this or forget() has to run before
// the renderer goes.
DamagePainter::~DamagePainter() { forget(); }

void DamagePainter::forget() {
    dropTexture();
    outputKept_ = false;
    cannotKeep_ = false;
}

void DamagePainter::dropTexture() {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
}

bool DamagePainter::keepTexture(int width, int height) {
    if (picture_ && width == width_ && height == height_) return true;
    dropTexture();
    // A picture in a texture of SDL's software renderer would be copied
    // whole for every present: it draws straight to its output instead.
    if (cannotKeep_ || !SDL_RenderTargetSupported(renderer_) || drawsInSoftware(renderer_)) return false;
    picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!picture_) {
        cannotKeep_ = true;  // until forgotten: no texture each frame
        return false;
    }
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
    width_ = width;
    height_ = height;
    return false;  // new: nothing kept in it yet
}

// Draws to whichever target is current: the picture when called from update(), the output when
// called from paint().
void DamagePainter::drawWhole(const FrameRecord& next) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SdlCanvas canvas(renderer_, next.scale(), next.worldHeight());
    next.replay(canvas);
    canvas.flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void DamagePainter::paint(const FrameRecord& next, const FrameRecord& shown, bool whole) {
    if (update(next, shown, whole)) {
        if (picture_) SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    lastDrawn_ = long(outW) * outH;
    lastWhole_ = true;
    changed_.assign(1, PixelRect{0, 0, outW, outH});
    drawWhole(next);
}

bool DamagePainter::update(const FrameRecord& next, const FrameRecord& shown, bool whole) {
    changed_.clear();
    int outW = 0, outH = 0, logicalW = 0, logicalH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    // A kept picture at the logical size would be filtered twice on a scaled
    // output; such a window draws straight to it.
    if ((logicalW != 0 || logicalH != 0) && (logicalW != outW || logicalH != outH)) {
        dropTexture();  // it stops following the frames drawn straight
        outputKept_ = false;
        return false;
    }
    if (keep_ == Keep::Output) {
        if (!outputKept_ || outW != width_ || outH != height_) whole = true;
        outputKept_ = true;
        width_ = outW;
        height_ = outH;
    } else if (!keepTexture(outW, outH)) {
        if (!picture_) return false;
        whole = true;  // a new picture holds nothing yet
    }
    if (picture_) SDL_SetRenderTarget(renderer_, picture_);
    Damage damage = whole ? Damage{true, {}} : findDamage(shown, next, width_, height_);
    if (!damage.full && drawsInSoftware(renderer_)) {
        const SdlCanvas probe(renderer_, next.scale(), next.worldHeight());
        holdWhole(damage.rects, stretchedBlits(next, probe));
        long area = 0;
        for (const PixelRect& r : damage.rects) area += r.area();
        damage.full = area * 2 > long(width_) * height_;
    }
    lastWhole_ = damage.full;
    if (damage.full) {
        lastDrawn_ = long(width_) * height_;
        changed_.push_back({0, 0, width_, height_});
        drawWhole(next);
    } else {
        changed_ = damage.rects;
        drawRects(next, damage.rects);
    }
    if (picture_) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

namespace {

// The pixels the record's first drawing hides whatever its rectangle would
// show under it (an opaque backdrop), a pixel in from its edges; empty when
// it hides nothing.
PixelRect hiddenUnderFirst(const FrameRecord& record) {
    Rect world;
    if (record.commandCount() == 0 || !record.hidesWhatItCovers(0, world)) return {};
    const double scale = record.scale(), height = record.worldHeight();
    const int x0 = int(std::ceil(double(world.minX()) * scale)) + 1;
    const int y0 = int(std::ceil((height - double(world.maxY())) * scale)) + 1;
    const int x1 = int(std::floor(double(world.maxX()) * scale)) - 1;
    const int y1 = int(std::floor((height - double(world.minY())) * scale)) - 1;
    return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}

}  // namespace

void DamagePainter::drawRects(const FrameRecord& next, const std::vector<PixelRect>& rects) {
    lastDrawn_ = 0;
    // A rectangle the first drawing covers opaquely needs no black under it.
    const PixelRect backdrop = hiddenUnderFirst(next);
    std::vector<PixelRect> boxes(next.commandCount());
    std::vector<char> bounded(next.commandCount());
    for (size_t i = 0; i < next.commandCount(); ++i) bounded[i] = !next.isClip(i) && commandPixels(next, i, boxes[i]);
    SdlCanvas canvas(renderer_, next.scale(), next.worldHeight());
    for (const PixelRect& r : rects) {
        lastDrawn_ += r.area();
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        RectCanvas cut(renderer_, canvas, rect, next.scale(), next.worldHeight());
        if (!backdrop.holds(r)) {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &rect);
        }
        for (size_t i = 0; i < next.commandCount(); ++i) {
            if (bounded[i]) {
                const SDL_Rect box{boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h};
                if (!SDL_HasIntersection(&box, &rect)) continue;
            }
            next.replayCommand(i, cut);
        }
        canvas.flush();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace eng
