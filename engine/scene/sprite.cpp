/*
 * Shows one frame of a texture as a quad. Both the file and the name setters end in setSpriteFrame
 * with a frame pointer, the one place that changes frame_ and the content size together. draw
 * works out the corner positions and the texture coordinates separately, applies the flips to
 * each, and pairs them by a shared corner order.
 */
#include "engine/scene/sprite.h"

#include <utility>

#include "engine/media/media_warnings.h"
#include "engine/scene/canvas.h"

namespace eng {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

Sprite* Sprite::create() { return new Sprite(); }

Sprite* Sprite::fromFile(const std::string& fileName) {
    Sprite* s = create();
    s->setTextureFile(fileName);
    return s;
}

Sprite* Sprite::fromFrameName(const std::string& frameName) {
    Sprite* s = create();
    s->setSpriteFrame(frameName);
    return s;
}

// Null is allowed: it empties the sprite and sets the content size to zero.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame ? frame->originalSize() : Size{});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* f = sharedSpriteFrames().frame(frameName);
    if (!f) {
        warnOnce("sprite frame '%s' is not loaded", frameName.c_str());
        return;
    }
    setSpriteFrame(f);
}

void Sprite::setTextureFile(const std::string& fileName) {
    Texture* t = sharedTextures().get(fileName);
    if (t) setSpriteFrame(SpriteFrame::wholeTexture(t));
}

void Sprite::draw(Canvas& canvas, const DrawState& state) const {
    if (!frame_) return;
    const Texture* tex = frame_->texture();
    const Size ts = tex->size();
    const Rect r = frame_->rect();
    const Size original = frame_->originalSize();
    // The trimmed picture sits inside the original by its offset (y up).
    float x0 = (original.width - r.size.width) / 2 + frame_->offset().x;
    // Centres the trimmed picture, then shifts it. Across, an original 100 wide with a picture 60
    // wide and offset 5 gives x0 = 25 and x1 = 85.
    float y0 = (original.height - r.size.height) / 2 + frame_->offset().y;
    float x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    // A flipped sprite mirrors the trimmed picture's place inside the original too.
    if (flipX_) {
        // Held aside because x0 is still needed for the new x1. In the 25 to 85 example the
        // flipped picture spans 15 to 75, and x0 stays the left edge.
        const float left = original.width - x1;
        x1 = original.width - x0;
        x0 = left;
    }
    if (flipY_) {
        const float bottom = original.height - y1;
        y1 = original.height - y0;
        y0 = bottom;
    }

    // Texture coordinates of the corners bottom-left, bottom-right, top-left, top-right.
    Vec2 uv[4];
    const float u0 = r.minX() / ts.width, v0 = r.minY() / ts.height;
    if (!frame_->isRotated()) {
        const float u1 = r.maxX() / ts.width, v1 = r.maxY() / ts.height;
        // The bottom corners take v1, the larger value, because v grows downward in the texture
        // while y grows upward in the node.
        uv[0] = {u0, v1}, uv[1] = {u1, v1}, uv[2] = {u0, v0}, uv[3] = {u1, v0};
    } else {
        // Stored turned 90 degrees clockwise: h wide and w tall in the texture.
        const float u1 = (r.minX() + r.size.height) / ts.width, v1 = (r.minY() + r.size.width) / ts.height;
        // The picture's bottom edge runs down the left side of the stored region, so going from
        // bottom-left to bottom-right changes v, not u.
        uv[0] = {u0, v0}, uv[1] = {u0, v1}, uv[2] = {u1, v0}, uv[3] = {u1, v1};
    }
    // Swapping after the corners are assigned mirrors the picture as seen, so the same swaps serve
    // turned and unturned frames.
    if (flipX_) std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
    if (flipY_) std::swap(uv[0], uv[2]), std::swap(uv[1], uv[3]);

    const Color4 c = vertexColor(state);
    const CanvasVertex corners[4] = {{state.world.apply({x0, y0}), uv[0], c},
                                     {state.world.apply({x1, y0}), uv[1], c},
                                     {state.world.apply({x0, y1}), uv[2], c},
                                     {state.world.apply({x1, y1}), uv[3], c}};
    canvas.drawQuad(tex, corners, blendMode());
}

}  // namespace eng
