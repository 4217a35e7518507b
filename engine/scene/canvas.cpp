#include "engine/scene/canvas.h"

namespace eng {

void Canvas::drawQuad(const Texture* texture, const CanvasVertex c[4], BlendMode blend) {
    // Split along the bottom-left to top-right diagonal: SDL's software
    // renderer takes a shortcut for the other split that draws quads with
    // turned texture coordinates transposed.
    const CanvasVertex tris[6] = {c[0], c[1], c[3], c[0], c[3], c[2]};
    drawTriangles(texture, tris, 6, blend);
}

Color4 vertexColor(const DrawState& state) {
    float a = state.opacity * 255.0f + 0.5f;
    return {state.color.r, state.color.g, state.color.b, static_cast<uint8_t>(a > 255 ? 255 : a)};
}

}  // namespace eng
