#pragma once
// A control that the keyboard or a controller can reach. The key focus
// (key_focus.h) finds every one on the running scene by itself: deriving a
// node from Focusable is all a control does to take part.

namespace eng {

enum class FocusDirection { Left, Right, Up, Down };

class Focusable {
public:
    virtual ~Focusable() = default;

    // Whether it can take the focus now (switched on, able to act). The key
    // focus checks visibility, clipping and modal layers itself.
    virtual bool acceptsFocus() const = 0;
    // Shows or hides the focus look.
    virtual void showFocus(bool focused) = 0;
    // Enter, Space or the controller's A held down on it (true) or let go.
    virtual void showKeyPress(bool held) = 0;
    // Does what a click or a tap does.
    virtual void activateByKey() = 0;
    // Each direction key is offered here first while focused: true when the
    // control used it itself (a slider moving its knob), and the focus stays.
    virtual bool takeDirection(FocusDirection) { return false; }

    // The control a screen's focus starts on, when it can take it; without
    // one the focus starts on the first control in view, in reading order.
    void setFocusedFirst(bool first) { focusedFirst_ = first; }
    bool isFocusedFirst() const { return focusedFirst_; }
    // Left out of the keys' reach: on a screen that keeps the keys for
    // itself (a level), a control they could never press.
    void setKeyReachable(bool reachable) { keyReachable_ = reachable; }
    bool isKeyReachable() const { return keyReachable_; }

private:
    bool focusedFirst_ = false;
    bool keyReachable_ = true;
};

}  // namespace eng
