/*
 * Draws a single quad whose right edge and texture coordinate both follow the clamped percentage,
 * so the image is cut off, not squeezed.
 */
#include "engine/ui/progress_bar.h"

#include <algorithm>

#include "engine/scene/canvas.h"

namespace eng {

ProgressBar::ProgressBar(const std::string& imageFile) : texture_(sharedTextures().get(imageFile)) {
    setAnchor({0.5f, 0.5f});
    if (texture_) setContentSize(texture_->size());
}

ProgressBar* ProgressBar::create(const std::string& imageFile) { return new ProgressBar(imageFile); }

// The test is >= 0 so that NaN, which fails it, takes the 0 branch and never reaches std::min.
void ProgressBar::setPercent(float percent) { percent_ = percent >= 0 ? std::min(percent, 100.0f) : 0; }

void ProgressBar::draw(Canvas& canvas, const DrawState& state) const {
    if (!texture_ || percent_ <= 0) return;
    const Size s = contentSize();
    const float shown = percent_ / 100;
    // At 25 percent a 200 wide image ends at x = 50 with u = 0.25.
    const float right = s.width * shown;
    const Color4 c = vertexColor(state);
    // The left part of the picture, unstretched: uv runs as far as the quad does.
    const CanvasVertex corners[4] = {{state.world.apply({0, 0}), {0, 1}, c},
                                     {state.world.apply({right, 0}), {shown, 1}, c},
                                     {state.world.apply({0, s.height}), {0, 0}, c},
                                     {state.world.apply({right, s.height}), {shown, 0}, c}};
    canvas.drawQuad(texture_.get(), corners, blendMode());
}

}  // namespace eng
