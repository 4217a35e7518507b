#pragma once
// A button: an image that clicks when a finger goes down on it and comes up
// on it. It owns its touch listener and swallows the touches it claims
// unless told not to. It answers only while it and its parents are visible,
// and inside a clipping parent only where it can be seen. Inside a scroll
// or page view a press that turns into a drag does not click: the view
// scrolls instead.

#include <functional>
#include <string>
#include <utility>

#include "engine/input/input_events.h"
#include "engine/ui/image_control.h"

namespace eng {

class PushButton : public ImageControl {
public:
    using Callback = std::function<void(PushButton* sender)>;

    // Empty pressed or disabled names use the normal image.
    static PushButton* create(const std::string& normalImage, const std::string& pressedImage = {},
                              const std::string& disabledImage = {});

    void setOnClick(Callback onClick) { onClick_ = std::move(onClick); }
    bool swallowsTouches() const { return listener_->swallowsTouches; }
    // A swallowing button keeps the touches it claims from the listeners behind it.
    void setSwallowsTouches(bool swallow) { listener_->swallowsTouches = swallow; }

    // Enter, Space or the controller's A on the focused button: a click.
    void activateByKey() override { click(); }
    void onExit() override;

protected:
    PushButton(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage);

private:
    bool reaches(Vec2 worldPoint) const;
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch, bool mayClick);
    void click();

    Ref<TouchListener> listener_;
    Callback onClick_;
    bool held_ = false;
    bool dragged_ = false;
};

}  // namespace eng
