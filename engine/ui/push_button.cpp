#include "engine/ui/push_button.h"

#include "engine/input/event_dispatcher.h"
#include "engine/ui/touch_reach.h"

namespace eng {

PushButton::PushButton(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage)
    : ImageControl(normalImage, pressedImage, disabledImage), listener_(TouchListener::create()) {
    listener_->swallowsTouches = true;
    listener_->onBegan = [this](const Touch& t, InputEvent&) { return touchBegan(t); };
    listener_->onMoved = [this](const Touch& t, InputEvent&) { touchMoved(t); };
    listener_->onEnded = [this](const Touch& t, InputEvent&) { touchEnded(t, true); };
    listener_->onCancelled = [this](const Touch& t, InputEvent&) { touchEnded(t, false); };
    listener_->onHover = [this](const Vec2* point) {
        setHovered(point && reaches(*point));
        return isHovered();
    };
    sharedInput().addTouchListener(listener_.get(), this);
}

PushButton* PushButton::create(const std::string& normalImage, const std::string& pressedImage,
                               const std::string& disabledImage) {
    return new PushButton(normalImage, pressedImage, disabledImage);
}

bool PushButton::reaches(Vec2 worldPoint) const { return isEnabled() && reachesAt(this, worldPoint); }

bool PushButton::touchBegan(const Touch& touch) {
    // One finger at a time: the listener only hears of the touches it claims.
    if (held_ || !reaches(touch.location)) return false;
    held_ = true;
    dragged_ = false;
    setPressed(true);
    if (DragSurface* surface = enclosingDragSurface(this)) surface->followChildTouch(TouchPhase::Began, touch);
    return true;
}

void PushButton::touchMoved(const Touch& touch) {
    if (!held_) return;
    if (DragSurface* surface = enclosingDragSurface(this)) {
        surface->followChildTouch(TouchPhase::Moved, touch);
        // Once dragging, the touch belongs to the view even if the finger comes back.
        if (hasTurnedIntoDrag(touch)) dragged_ = true;
    }
    setPressed(!dragged_ && reaches(touch.location));
}

void PushButton::touchEnded(const Touch& touch, bool mayClick) {
    if (!held_) return;
    if (DragSurface* surface = enclosingDragSurface(this)) {
        surface->followChildTouch(mayClick ? TouchPhase::Ended : TouchPhase::Cancelled, touch);
        if (hasTurnedIntoDrag(touch)) dragged_ = true;
    }
    const bool clicked = mayClick && !dragged_ && reaches(touch.location);
    held_ = false;
    setPressed(false);
    if (clicked) click();
}

void PushButton::click() {
    // Kept alive and copied: the callback may remove the button or replace itself.
    Ref<PushButton> keep(this);
    Callback callback = onClick_;
    if (callback) callback(this);
}

void PushButton::onExit() {
    // The end of a touch comes to no listener off the stage: let go now, or
    // the button would wait for it when it is back.
    held_ = false;
    setPressed(false);
    setHovered(false);
    ImageControl::onExit();
}

}  // namespace eng
