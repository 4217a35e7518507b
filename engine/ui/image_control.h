#pragma once
// The common ground of tappable images (menu items and buttons): a node that
// shows its normal image, a pressed image while a finger holds it, and a
// disabled image while it is switched off. The pressed and disabled images
// are optional; without them the normal image stands in. While pressed the
// image grows slightly. The node's content size is the normal image's size,
// and that is the area touches hit. The keyboard and controllers reach it
// through the key focus (key_focus.h): focused, it glows as under the
// pointer with a ring around it.

#include <string>

#include "engine/base/ref_counted.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/focusable.h"

namespace eng {

class ImageControl : public Node, public Focusable {
public:
    // How much the image grows while pressed.
    static constexpr float kPressedScale = 1.1f;

    bool isEnabled() const { return enabled_; }
    // A disabled control ignores touches; any press in progress is let go.
    void setEnabled(bool enabled);
    bool isPressed() const { return pressed_; }
    // Lit up: the pointer is over it (a mouse). The glow comes with the
    // first hover, so that a screen never pointed at holds none.
    bool isHovered() const { return hovered_; }
    void setHovered(bool hovered);
    // How much of the image is laid over it again, added, while lit up.
    static constexpr uint8_t kHoverGlow = 110;
    // Shows another normal image; the content size follows it. A missing
    // file warns and keeps the current image.
    void loadNormalImage(const std::string& file);
    const std::string& normalImage() const { return normalFile_; }
    // The sprite showing the current image.
    Sprite* image() const { return image_.get(); }

    bool isFocused() const { return focused_; }
    bool acceptsFocus() const override { return enabled_; }
    void showFocus(bool focused) override;
    void showKeyPress(bool held) override { setPressed(held && enabled_); }

protected:
    // Empty pressed or disabled names fall back to the normal image.
    ImageControl(std::string normal, std::string pressed, std::string disabled);
    void setPressed(bool pressed);

private:
    // Over the control's own children (a tile's number and stars).
    static constexpr int kRingZ = 100;

    const std::string& fileForState() const;
    void refresh();
    void makeGlow();

    std::string normalFile_, pressedFile_, disabledFile_;
    std::string shownFile_;
    Ref<Sprite> image_;
    Ref<Sprite> glow_;     // made at the first hover or focus
    Ref<FocusRing> ring_;  // made at the first focus
    bool enabled_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool focused_ = false;
};

}  // namespace eng
