/*
 * Keeps one text with its starting time and draws it on a dark band, fading with age. Opacity is
 * worked out from the time passed in, so no timer runs and an expired note simply stops being
 * drawn. A new show() replaces the text and starts the time again, reusing the label.
 */
#include "engine/backend/screen_note.h"

#include <algorithm>

#include "engine/stage/frame_drawer.h"

namespace eng {

void ScreenNote::show(const std::string& text, double now) {
    text_ = text;
    shownAt_ = now;
    if (fontName_.empty()) return;
    if (!label_) label_ = Label::create(text, fontName_, TextAlign::Center);
    label_->setString(text);
}

void ScreenNote::forget() {
    text_.clear();
    label_ = {};
}

float ScreenNote::opacityAt(double now) const {
    if (text_.empty() || now < shownAt_) return 0;
    // The ratio is above 1 for the first 3 s and is clamped to full. At 3.3 s, 0.3 s are left and
    // the opacity is 0.5; from 3.6 s it is 0.
    const double left = shownAt_ + kShownSeconds + kFadeSeconds - now;
    return float(std::clamp(left / kFadeSeconds, 0.0, 1.0));
}

std::string ScreenNote::showing(double now) const { return opacityAt(now) > 0 ? text_ : std::string(); }

void ScreenNote::draw(Canvas& canvas, Size visible, double now) {
    const float opacity = opacityAt(now);
    if (opacity <= 0 || !label_) return;
    const Size text = label_->contentSize();
    if (text.width <= 0) return;
    // A long path shrinks to the picture's width.
    const float scale = std::min(1.0f, visible.width * 0.9f / text.width);
    const float padding = 16;
    // A text 1000 units wide over a picture of 800 is scaled by 0.72 to 720, and the band is 752
    // wide.
    const Size band{text.width * scale + 2 * padding, text.height * scale + 2 * padding};
    const Vec2 centre{visible.width / 2, visible.height * 0.3f};
    const Rect r{centre.x - band.width / 2, centre.y - band.height / 2, band.width, band.height};
    const Color4 shade{20, 24, 48, uint8_t(210 * opacity)};
    const CanvasVertex corners[4] = {{{r.minX(), r.minY()}, {0, 1}, shade},
                                     {{r.maxX(), r.minY()}, {1, 1}, shade},
                                     {{r.minX(), r.maxY()}, {0, 0}, shade},
                                     {{r.maxX(), r.maxY()}, {1, 0}, shade}};
    // A clip left by earlier drawing would cut the note off.
    canvas.setClip(nullptr);
    canvas.drawQuad(nullptr, corners, BlendMode::Normal);
    label_->setAnchor({0.5f, 0.5f});
    label_->setScale(scale);
    label_->setPosition(centre);
    drawTree(canvas, label_.get(), Affine::identity(), opacity);
}

}  // namespace eng
