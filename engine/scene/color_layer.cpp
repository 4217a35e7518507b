/*
 * Fills a layer's content rectangle with one colour, split at creation into node colour and
 * opacity and joined again per vertex when drawn.
 */
#include "engine/scene/color_layer.h"

#include "engine/scene/canvas.h"

namespace eng {

ColorLayer* ColorLayer::create(Color4 color) {
    auto* l = new ColorLayer();
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    return l;
}

void ColorLayer::draw(Canvas& canvas, const DrawState& state) const {
    const Size s = contentSize();
    const Color4 c = vertexColor(state);
    // Corner order is the one drawQuad expects; equal texture coordinates make it take the
    // unturned split.
    const CanvasVertex corners[4] = {{state.world.apply({0, 0}), {}, c},
                                     {state.world.apply({s.width, 0}), {}, c},
                                     {state.world.apply({0, s.height}), {}, c},
                                     {state.world.apply({s.width, s.height}), {}, c}};
    canvas.drawQuad(nullptr, corners, blendMode());
}

}  // namespace eng
