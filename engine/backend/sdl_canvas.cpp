#include "engine/backend/sdl_canvas.h"

#include <cmath>

#include "engine/media/texture.h"

namespace eng {

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, float scale, float worldHeight)
    : renderer_(renderer), scale_(scale), worldHeight_(worldHeight) {}

SdlCanvas::~SdlCanvas() { flush(); }

void SdlCanvas::drawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count, BlendMode blend) {
    if (count == 0) return;
    if (!batch_.empty() && (texture != batchTexture_ || blend != batchBlend_)) flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    for (size_t i = 0; i < count; ++i) {
        const CanvasVertex& v = vertices[i];
        batch_.push_back({{v.position.x * scale_, (worldHeight_ - v.position.y) * scale_},
                          {v.color.r, v.color.g, v.color.b, v.color.a},
                          {v.uv.x, v.uv.y}});
    }
}

void SdlCanvas::setClip(const Rect* worldRect) {
    flush();
    if (!worldRect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const float x0 = std::floor(worldRect->minX() * scale_);
    const float y0 = std::floor((worldHeight_ - worldRect->maxY()) * scale_);
    const float x1 = std::ceil(worldRect->maxX() * scale_);
    const float y1 = std::ceil((worldHeight_ - worldRect->minY()) * scale_);
    SDL_Rect r{int(x0), int(y0), std::max(0, int(x1 - x0)), std::max(0, int(y1 - y0))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::flush() {
    if (batch_.empty()) return;
    const SDL_BlendMode mode = batchBlend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    SDL_Texture* gpu = batchTexture_ ? batchTexture_->uploadedTo(renderer_) : nullptr;
    if (batchTexture_ && !gpu) {  // pixels that cannot be decoded draw nothing
        batch_.clear();
        return;
    }
    if (gpu)
        SDL_SetTextureBlendMode(gpu, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, gpu, batch_.data(), int(batch_.size()), nullptr, 0);
    ++drawCalls_;
    batch_.clear();
}

}  // namespace eng
