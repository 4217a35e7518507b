#pragma once
// Touches, keys and the listeners that receive them.

#include <functional>

#include "engine/base/geometry.h"
#include "engine/base/ref_counted.h"

namespace eng {

// One finger (or the mouse) on the screen, in world (design) coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// In a level Enter and Space fire, AimLeft and AimRight are held to turn the
// cannon and Swap (Tab) swaps; in menus the four directions move the focus,
// Swap and Previous (Shift+Tab) step through the controls, Enter and Space
// activate the focused one.
enum class KeyCode { Back, Enter, Space, AimLeft, AimRight, Up, Down, Swap, Previous, Pause, Other };

// Handed to every listener of one event; a listener may stop it from going on.
class InputEvent {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

class Listener : public RefCounted {
public:
    bool isEnabled() const { return enabled_; }
    // A disabled listener is skipped until enabled again.
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = true;
};

// Receives touches one at a time. A listener whose onBegan returns true claims
// the touch and receives its moves and its end; a claiming listener that
// swallows keeps the touch from the listeners behind it.
class TouchListener : public Listener {
public:
    static TouchListener* create() { return new TouchListener(); }

    std::function<bool(const Touch&, InputEvent&)> onBegan;
    std::function<void(const Touch&, InputEvent&)> onMoved;
    std::function<void(const Touch&, InputEvent&)> onEnded;
    std::function<void(const Touch&, InputEvent&)> onCancelled;
    // A pointer with no button held (a mouse) is at this world point, or
    // has gone (null): light up what is under it. True when something of
    // this listener's is; the listeners behind it then hear that it has gone.
    std::function<bool(const Vec2* point)> onHover;
    // The wheel turned over this world point by `amount` design units (plus:
    // away from the player). True when it scrolled something; the
    // listeners behind it then do not hear of it.
    std::function<bool(Vec2 point, float amount)> onWheel;
    bool swallowsTouches = false;
    // A modal listener (a veil under a menu or a question) claims every
    // touch that reaches it and keeps it from everything behind, so nothing
    // drawn behind its node answers touches or can take the key focus.
    bool isModal = false;

private:
    TouchListener() = default;
};

class KeyListener : public Listener {
public:
    static KeyListener* create() { return new KeyListener(); }

    std::function<void(KeyCode, InputEvent&)> onKeyPressed;
    std::function<void(KeyCode, InputEvent&)> onKeyReleased;

private:
    KeyListener() = default;
};

}  // namespace eng
