#include "engine/scene/canvas.h"

namespace eng {

void Canvas::drawQuad(const Texture* texture, const CanvasVertex c[4], BlendMode blend) {
    // SDL's software renderer copies a quad split from top-left to
    // bottom-right as one exact rectangle, but draws that split transposed
    // when the texture coordinates are turned; turned pictures take the
    // other diagonal.
    const bool turned = c[0].uv.x != c[2].uv.x || c[0].uv.y != c[1].uv.y;
    if (!turned) {
        const CanvasVertex tris[6] = {c[0], c[1], c[2], c[2], c[1], c[3]};
        drawTriangles(texture, tris, 6, blend);
    } else {
        const CanvasVertex tris[6] = {c[0], c[1], c[3], c[0], c[3], c[2]};
        drawTriangles(texture, tris, 6, blend);
    }
}

Color4 vertexColor(const DrawState& state) {
    float a = state.opacity * 255.0f + 0.5f;
    return {state.color.r, state.color.g, state.color.b, static_cast<uint8_t>(a > 255 ? 255 : a)};
}

}  // namespace eng
