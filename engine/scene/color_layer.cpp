/*
 * Fills the layer's content rectangle with one flat colour, as a quad whose corners the inherited
 * transform takes to world space.
 */
#include "engine/scene/color_layer.h"

#include "engine/scene/canvas.h"

namespace eng {

ColorLayer* ColorLayer::create(Color4 fill) { return new ColorLayer(fill); }

void ColorLayer::draw(Canvas& canvas, const DrawState& state) const {
    const Size s = contentSize();
    const Color4 inherited = vertexColor(state);
    // Operands widen to int, so the product can't overflow; division rounds down: 128 and 128 give
    // 16384 / 255 = 64, while 255 leaves the other unchanged.
    const auto times = [](uint8_t a, uint8_t b) { return uint8_t(a * b / 255); };
    const Color4 c{times(fill_.r, inherited.r), times(fill_.g, inherited.g), times(fill_.b, inherited.b),
                   times(fill_.a, inherited.a)};
    const CanvasVertex corners[4] = {{state.world.apply({0, 0}), {}, c},
                                     {state.world.apply({s.width, 0}), {}, c},
                                     {state.world.apply({0, s.height}), {}, c},
                                     {state.world.apply({s.width, s.height}), {}, c}};
    canvas.drawQuad(nullptr, corners, blendMode());
}

}  // namespace eng
