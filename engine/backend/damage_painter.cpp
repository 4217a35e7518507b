/*
 * Brings the output up to date by repainting the pixels that differ between two frame records,
 * inside a texture kept from frame to frame, then copying that texture out. update() decides
 * whether such a picture can be used, repaints it and lists the changed rectangles; paint() adds
 * the copy, or draws the whole frame straight to the output when update() returns false. Partial
 * repainting relies on the picture already holding the shown record, so a new picture is painted
 * whole.
 */
#include "engine/backend/damage_painter.h"

#include "engine/backend/damage_region.h"
#include "engine/backend/sdl_canvas.h"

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
    dropPicture();
    // Lets the next frame try to create a picture again; dropPicture() alone leaves an earlier
    // refusal in force.
    cannotKeep_ = false;
}

void DamagePainter::dropPicture() {
    if (picture_) SDL_DestroyTexture(picture_);
    picture_ = nullptr;
}

// True means the existing picture can be reused. False covers two cases that update() tells apart
// by picture_: set, it is new and empty; null, none can be kept.
bool DamagePainter::keepPicture(int width, int height) {
    if (picture_ && width == width_ && height == height_) return true;
    dropPicture();
    // SDL's software renderer blits axis-aligned quads, and a blit cut by a
    // clip lands its texels a little differently from a whole one.
    SDL_RendererInfo info{};
    if (cannotKeep_ || !SDL_RenderTargetSupported(renderer_) || SDL_GetRendererInfo(renderer_, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        return false;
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
        copyOut();
        return;
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    lastDrawn_ = long(outW) * outH;
    lastWhole_ = true;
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
        dropPicture();  // it stops following the frames drawn straight
        return false;
    }
    if (!keepPicture(outW, outH)) {
        if (!picture_) return false;
        whole = true;  // a new picture holds nothing yet
    }
    SDL_SetRenderTarget(renderer_, picture_);
    const Damage damage = whole ? Damage{true, {}} : findDamage(shown, next, width_, height_);
    lastWhole_ = damage.full;
    if (damage.full) {
        lastDrawn_ = long(width_) * height_;
        changed_.push_back({0, 0, width_, height_});
        drawWhole(next);
    } else {
        lastDrawn_ = 0;
        changed_ = damage.rects;
        std::vector<PixelRect> boxes(next.commandCount());
        // Boxes are worked out once per frame, not per rectangle. A command not marked bounded is
        // replayed for every rectangle; clips must be, since later drawing depends on them.
        std::vector<char> bounded(next.commandCount());
        for (size_t i = 0; i < next.commandCount(); ++i)
            bounded[i] = !next.isClip(i) && commandPixels(next, i, boxes[i]);
        SdlCanvas canvas(renderer_, next.scale(), next.worldHeight());
        for (const PixelRect& r : damage.rects) {
            lastDrawn_ += r.area();
            const SDL_Rect rect{r.x, r.y, r.w, r.h};
            RectCanvas cut(renderer_, canvas, rect, next.scale(), next.worldHeight());
            // SDL_RenderClear() ignores the clip and would wipe the whole picture, so the
            // rectangle is filled instead, with blending off so that black replaces the old
            // pixels.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &rect);
            for (size_t i = 0; i < next.commandCount(); ++i) {
                if (bounded[i]) {
                    const SDL_Rect box{boxes[i].x, boxes[i].y, boxes[i].w, boxes[i].h};
                    if (!SDL_HasIntersection(&box, &rect)) continue;
                }
                next.replayCommand(i, cut);
            }
            // The canvas is shared by all rectangles, so its pending triangles must go out before
            // the next RectCanvas moves the clip.
            canvas.flush();
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    return true;
}

void DamagePainter::copyOut() {
    if (picture_) SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
}

// Copies each rectangle to the same position in the surface, so it must lie inside both. After one
// failure the rest are skipped, but the render target is still put back.
bool DamagePainter::read(const std::vector<PixelRect>& rects, SDL_Surface* into) {
    if (!picture_) return false;
    SDL_SetRenderTarget(renderer_, picture_);
    bool ok = true;
    for (const PixelRect& r : rects) {
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        // Rows are pitch bytes apart: at 4 bytes a pixel and a pitch of 400, the rectangle at (10,
        // 2) starts at byte 2 * 400 + 10 * 4 = 840.
        auto* at =
            static_cast<Uint8*>(into->pixels) + long(r.y) * into->pitch + long(r.x) * into->format->BytesPerPixel;
        ok = ok && SDL_RenderReadPixels(renderer_, &rect, into->format->format, at, into->pitch) == 0;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

}  // namespace eng
