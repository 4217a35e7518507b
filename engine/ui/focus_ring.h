#pragma once
// The ring drawn around the focused control: a picture of a glowing rounded
// frame cut into nine parts, its corners drawn at their own size and the
// two middle texels of its edges stretched, so that the line keeps its width around any control. It
// pulses gently while shown.

#include <string>

#include "engine/base/ref_counted.h"
#include "engine/media/texture.h"
#include "engine/scene/node.h"

namespace eng {

class FocusRing : public Node {
public:
    // How far the ring stands out around the control it frames.
    static constexpr float kMargin = 10.0f;
    // One pulse, dim and back, in seconds.
    static constexpr float kPulseSeconds = 1.2f;
    static constexpr uint8_t kDimmest = 150;

    // A ring of this square picture, whose corners are its quarters. A
    // missing picture warns and the ring shows nothing.
    static FocusRing* create(const std::string& image);

    // Frames a control of this size, placed at the control's origin.
    void frame(Size control);

    void onEnter() override;
    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    explicit FocusRing(Texture* texture) : texture_(texture) {}

private:
    Ref<Texture> texture_;
};

}  // namespace eng
