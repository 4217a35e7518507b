#include "engine/ui/focus_ring.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/scene/canvas.h"

namespace eng {

FocusRing* FocusRing::create(const std::string& image) { return new FocusRing(sharedTextures().get(image)); }

void FocusRing::frame(Size control) {
    setAnchor({0, 0});
    setPosition(-kMargin, -kMargin);
    setContentSize({control.width + 2 * kMargin, control.height + 2 * kMargin});
}

void FocusRing::onEnter() {
    Node::onEnter();
    if (runningActionCount() > 0) return;
    setOpacity(255);
    runAction(actions::forever(
        actions::sequence({actions::fadeTo(kPulseSeconds / 2, kDimmest), actions::fadeTo(kPulseSeconds / 2, 255)})));
}

void FocusRing::draw(Canvas& canvas, const DrawState& state) const {
    if (!texture_) return;
    const Size s = contentSize();
    const float picture = texture_->size().width;
    // The two middle texels stretch: a strip with no width would not draw
    // as the picture on every renderer.
    const float cornerTexels = picture / 2 - 1;
    // The corners at their own size, smaller only on a control too small for them.
    const float corner = std::min({cornerTexels, s.width / 2, s.height / 2});
    const float xs[4] = {0, corner, s.width - corner, s.width};
    const float ys[4] = {0, corner, s.height - corner, s.height};
    // Texture coordinates run y down: the bottom row of the node is the picture's last.
    const float inner = cornerTexels / picture;
    const float us[4] = {0, inner, 1 - inner, 1};
    const float vs[4] = {1, 1 - inner, inner, 0};
    const Color4 c = vertexColor(state);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;  // the middle is empty
            const CanvasVertex corners[4] = {
                {state.world.apply({xs[col], ys[row]}), {us[col], vs[row]}, c},
                {state.world.apply({xs[col + 1], ys[row]}), {us[col + 1], vs[row]}, c},
                {state.world.apply({xs[col], ys[row + 1]}), {us[col], vs[row + 1]}, c},
                {state.world.apply({xs[col + 1], ys[row + 1]}), {us[col + 1], vs[row + 1]}, c}};
            canvas.drawQuad(texture_.get(), corners, blendMode());
        }
}

}  // namespace eng
