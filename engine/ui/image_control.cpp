/*
 * Keeps one sprite, plus a glow and a ring made on demand, in step with four flags: enabled,
 * pressed, hovered and focused. The setters change a flag and end in refresh(), which works out
 * picture, scale and visibility afresh from the flags. The glow and the ring must exist before
 * that call, because refresh() only adjusts what is already there.
 */
#include "engine/ui/image_control.h"

#include <utility>

#include "engine/media/sprite_frame.h"
#include "engine/media/texture.h"
#include "engine/ui/key_focus.h"

namespace eng {

ImageControl::ImageControl(std::string normal, std::string pressed, std::string disabled)
    : normalFile_(std::move(normal)), pressedFile_(std::move(pressed)), disabledFile_(std::move(disabled)) {
    setAnchor({0.5f, 0.5f});
    image_ = Sprite::create();
    addChild(image_.get());
    // Asked for once here, so that a missing file warns once, not on every refresh.
    shownFile_ = normalFile_;
    if (Texture* t = sharedTextures().get(normalFile_)) {
        setContentSize(t->size());
        image_->setSpriteFrame(SpriteFrame::wholeTexture(t));
    }
    refresh();
}

void ImageControl::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) pressed_ = false;
    refresh();
}

void ImageControl::setPressed(bool pressed) {
    if (pressed_ == pressed) return;
    pressed_ = pressed;
    refresh();
}

void ImageControl::makeGlow() {
    if (glow_) return;
    glow_ = Sprite::create();
    glow_->setBlendMode(BlendMode::Additive);
    glow_->setOpacity(kHoverGlow);
    glow_->setAnchor({0, 0});
    // A child of the image, so that it follows the image's position and its pressed scale.
    image_->addChild(glow_.get());
}

void ImageControl::setHovered(bool hovered) {
    if (hovered_ == hovered) return;
    hovered_ = hovered;
    if (hovered_) makeGlow();
    refresh();
}

void ImageControl::showFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    if (focused_) {
        makeGlow();
        if (!ring_) {
            ring_ = FocusRing::create(sharedKeyFocus().ringImage());
            addChild(ring_.get(), kRingZ);
        }
    }
    refresh();
}

void ImageControl::loadNormalImage(const std::string& file) {
    Texture* t = sharedTextures().get(file);
    if (!t) return;
    normalFile_ = file;
    // Set before refresh(), which centres the image and sizes the ring from the content size.
    setContentSize(t->size());
    refresh();
}

// Disabled outranks pressed. Without a disabled image the pressed test still runs;
// setEnabled(false) keeps it from passing by clearing the press.
const std::string& ImageControl::fileForState() const {
    if (!enabled_ && !disabledFile_.empty()) return disabledFile_;
    if (pressed_ && !pressedFile_.empty()) return pressedFile_;
    return normalFile_;
}

void ImageControl::refresh() {
    const std::string& file = fileForState();
    if (file != shownFile_) {
        if (Texture* t = sharedTextures().get(file)) image_->setSpriteFrame(SpriteFrame::wholeTexture(t));
        // Recorded even when the texture is missing: the old picture stays, and the file is not
        // asked for again until the state picks another.
        shownFile_ = file;
    }
    const Size s = contentSize();
    image_->setPosition(s.width / 2, s.height / 2);
    image_->setScale(pressed_ ? kPressedScale : 1.0f);
    if (glow_) {
        glow_->setSpriteFrame(image_->spriteFrame());
        // Pressing shows its own look; a switched-off control does not light up.
        glow_->setVisible((hovered_ || focused_) && enabled_ && !pressed_);
    }
    if (ring_) {
        ring_->frame(s);
        ring_->setVisible(focused_);
    }
}

}  // namespace eng
