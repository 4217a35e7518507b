#pragma once
// Menus by keyboard and controller. The focus is on one control of the
// running scene at a time: the arrows (the d-pad, the left stick) move it to
// the nearest control that way on the screen, Tab and Shift+Tab (the
// shoulder buttons) to the next and previous in reading order, and Enter,
// Space (the controller's A) press it: letting go activates it as a click
// would. It hears only the keys that no listener stopped, so a screen that
// uses keys itself (a level) keeps them.
//
// The controls are found by walking the running scene each time: every
// node deriving from Focusable (buttons, menu items, any control that opts
// in) that is switched on, visible, not cut away by a clipping parent, on
// the screen, and not behind a modal layer. A control scrolled out of a
// scroll or page view counts, and the view brings it into view when it is
// focused.
//
// The focus shows from the first navigation key on (that key only shows
// it) and on every screen after, until a finger, the mouse button or the
// wheel is used; a player who only points never sees it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/node_watcher.h"
#include "engine/ui/focusable.h"

namespace eng {

class KeyFocus : private InputFallback, private NodeWatcher {
public:
    friend KeyFocus& sharedKeyFocus();

    // Starts taking the keys the listeners leave, with the ring drawn from
    // this picture (see FocusRing); the app does it once.
    void install(const std::string& ringImage);
    const std::string& ringImage() const { return ringImage_; }

    bool isShown() const { return shown_; }
    // The focused control, or null.
    Node* focused() const { return focused_; }
    // Every control that can take the focus now, in reading order.
    std::vector<Node*> reachableControls();
    // Shows the focus on this control (one of reachableControls).
    void focus(Node* control);
    // Hides the focus and forgets it, as at start.
    void reset();

private:
    KeyFocus();
    void keyUnused(KeyCode key, bool pressed) override;
    void pointerUsed() override;
    void nodeEntered(Node& node) override;
    void nodeLeft(Node& node) override;
    void nodeDestroyed(Node& node) override;

    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // With the focus shown, puts it on the screen's first control when the
    // focused one has gone; true when the focus is on a control.
    bool settle();
    Node* firstControl(const std::vector<Node*>& controls) const;
    void letGoOfPress();

    std::string ringImage_;
    bool installed_ = false;
    bool shown_ = false;
    // Compared and asked through Focusable only while on the running scene;
    // forgotten when they leave it.
    Node* focused_ = nullptr;
    Node* pressed_ = nullptr;
    KeyCode pressKey_ = KeyCode::Other;
    uint64_t settleFrame_ = ~uint64_t(0);
};

// The key focus of the process.
KeyFocus& sharedKeyFocus();

}  // namespace eng
