/*
 * Turns the keys that listeners left over into a focus on one control, and hides it again when a
 * pointer is used. Each navigation key press collects the reachable controls anew from the running
 * scene; between keys only the focused and the pressed node are remembered, and the node watcher
 * calls clear them when a node leaves or is destroyed. Whether the focus is shown is kept apart
 * from where it is, so either can be set without the other. Moves go through focus(), and settle()
 * repairs the focus after the scene has changed.
 */
#include "engine/ui/key_focus.h"

#include <algorithm>
#include <optional>

#include "engine/media/texture.h"
#include "engine/scene/draw_order.h"
#include "engine/stage/stage.h"
#include "engine/ui/focus_choice.h"
#include "engine/ui/revealing_pane.h"
#include "engine/ui/touch_reach.h"

namespace eng {
namespace {

constexpr const char* kSettleTimer = "keyFocusSettle";

Focusable* asFocusable(Node* node) { return dynamic_cast<Focusable*>(node); }

std::optional<FocusDirection> directionOf(KeyCode key) {
    switch (key) {
        case KeyCode::AimLeft: return FocusDirection::Left;
        case KeyCode::AimRight: return FocusDirection::Right;
        case KeyCode::Up: return FocusDirection::Up;
        case KeyCode::Down: return FocusDirection::Down;
        default: return std::nullopt;
    }
}

bool movesFocus(KeyCode key) {
    return directionOf(key) || key == KeyCode::Swap || key == KeyCode::Previous || key == KeyCode::Enter ||
           key == KeyCode::Space;
}

Vec2 centreOf(const Node& node) {
    const Rect r = worldBounds(node);
    return {r.midX(), r.midY()};
}

// Visible, not cut away by a clipping parent, and on the screen. A
// revealing pane can bring what it holds into view, so what counts inside
// one is whether the pane itself is seen.
bool isInReach(const Node& node, const Rect& screen) {
    if (!node.isVisible()) return false;
    Vec2 probe = centreOf(node);
    for (const Node* p = node.parent(); p; p = p->parent()) {
        if (!p->isVisible()) return false;
        if (dynamic_cast<const RevealingPane*>(p)) {
            // From here up the pane's centre stands for the control. The pane's own clipping is
            // skipped, while clipping parents further out still apply.
            probe = centreOf(*p);
            continue;
        }
        if (p->clipsChildren() && !hitsContent(p, probe)) return false;
    }
    return screen.contains(probe);
}

// Seen now, without a pane moving.
bool isInView(const Node& node, const Rect& screen) {
    const Vec2 centre = centreOf(node);
    for (const Node* p = node.parent(); p; p = p->parent())
        if (p->clipsChildren() && !hitsContent(p, centre)) return false;
    return screen.contains(centre);
}

FocusSpot spotOf(const Node& node) {
    const RevealingPane* pane = enclosingPane(&node);
    return {worldBounds(node), pane ? pane->partOf(node) : 0};
}

}  // namespace

KeyFocus& sharedKeyFocus() {
    static KeyFocus focus;
    return focus;
}

KeyFocus::KeyFocus() { watchNodes(this); }

void KeyFocus::install(const std::string& ringImage) {
    ringImage_ = ringImage;
    // A window draws a picture once its pixels are ready: have them ready
    // before the first key, when nothing else may move on the screen.
    if (!ringImage_.empty()) sharedTextures().preload(ringImage_);
    sharedInput().setFallback(this);
}

std::vector<Node*> KeyFocus::reachableControls() {
    Stage& stage = sharedStage();
    Scene* root = stage.runningScene();
    if (!root || stage.isInTransition()) return {};
    const std::vector<Node*> order = drawOrder(root, true);
    // Only what is drawn over the top-most modal layer can be reached.
    auto from = order.begin();
    // Cuts off the modal node itself and what comes before it in draw order; a modal node not
    // found in this scene cuts nothing.
    if (Node* modal = sharedInput().frontmostModal())
        if (auto at = std::find(order.begin(), order.end(), modal); at != order.end()) from = at + 1;
    const Rect screen({0, 0}, stage.visibleSize());
    std::vector<Node*> found;
    std::vector<FocusSpot> spots;
    for (auto it = from; it != order.end(); ++it) {
        Focusable* control = asFocusable(*it);
        if (!control || !control->isKeyReachable() || !control->acceptsFocus() || !isInReach(**it, screen)) continue;
        found.push_back(*it);
        spots.push_back(spotOf(**it));
    }
    std::vector<Node*> sorted;
    for (size_t i : readingOrder(spots)) sorted.push_back(found[i]);
    return sorted;
}

// The control must derive from Focusable or be null. Null leaves nothing focused but shown_ true,
// so that a later key or an entering control can still settle on one.
void KeyFocus::focus(Node* control) {
    shown_ = true;
    if (control != focused_) {
        letGoOfPress();
        if (focused_) asFocusable(focused_)->showFocus(false);
        focused_ = control;
    }
    if (!focused_) return;
    // Called even when the control is unchanged, since pointerUsed() takes the look away but keeps
    // focused_.
    asFocusable(focused_)->showFocus(true);
    if (RevealingPane* pane = enclosingPane(focused_)) pane->reveal(*focused_);
}

void KeyFocus::reset() {
    letGoOfPress();
    if (focused_) asFocusable(focused_)->showFocus(false);
    focused_ = nullptr;
    shown_ = false;
}

void KeyFocus::keyUnused(KeyCode key, bool pressed) {
    if (pressed)
        keyPressed(key);
    else
        keyReleased(key);
}

void KeyFocus::keyPressed(KeyCode key) {
    if (!movesFocus(key)) return;
    const std::vector<Node*> controls = reachableControls();
    // After a pointer was used shown_ is false while focused_ remains, so the next key brings the
    // focus back to the same control if it is still reachable.
    const bool seen = shown_ && focused_ && std::count(controls.begin(), controls.end(), focused_);
    // The first key only shows where the focus is.
    if (!seen) {
        shown_ = true;
        settle();
        return;
    }
    if (const std::optional<FocusDirection> direction = directionOf(key)) {
        if (asFocusable(focused_)->takeDirection(*direction)) return;
        std::vector<FocusSpot> spots;
        for (Node* control : controls) spots.push_back(spotOf(*control));
        // The focused control is among the spots but cannot win: its distance to itself is 0,
        // below the minimum of 1.
        if (const std::optional<size_t> next = nearestSpot(worldBounds(*focused_), spots, *direction))
            focus(controls[*next]);
    } else if (key == KeyCode::Swap || key == KeyCode::Previous) {
        const auto at = std::find(controls.begin(), controls.end(), focused_) - controls.begin();
        const long count = long(controls.size());
        // Wraps at both ends: with 4 controls, Previous from index 0 gives (0 + 3) % 4 = 3, and
        // Swap from 3 gives (3 + 1) % 4 = 0.
        focus(controls[size_t((at + (key == KeyCode::Swap ? 1 : count - 1)) % count)]);
    } else {
        // A second key takes the press over: Enter held, then Space, leaves pressKey_ at Space,
        // and letting go of Enter then does nothing.
        letGoOfPress();
        pressed_ = focused_;
        pressKey_ = key;
        asFocusable(pressed_)->showKeyPress(true);
    }
}

void KeyFocus::keyReleased(KeyCode key) {
    if (!pressed_ || key != pressKey_) return;
    // Holds the node while it is let go and activated, since the action may remove it from the
    // scene.
    Ref<Node> target(pressed_);
    letGoOfPress();
    if (target.get() != focused_) return;
    const std::vector<Node*> controls = reachableControls();
    if (!std::count(controls.begin(), controls.end(), target.get())) return;
    asFocusable(target.get())->activateByKey();
    // What it did may have hidden it (a question put up in its place).
    settle();
}

void KeyFocus::pointerUsed() {
    letGoOfPress();
    if (focused_) asFocusable(focused_)->showFocus(false);
    shown_ = false;
}

bool KeyFocus::settle() {
    if (!shown_) return false;
    const std::vector<Node*> controls = reachableControls();
    if (!focused_ || !std::count(controls.begin(), controls.end(), focused_))
        focus(firstControl(controls));
    else
        focus(focused_);
    return focused_ != nullptr;
}

Node* KeyFocus::firstControl(const std::vector<Node*>& controls) const {
    for (Node* control : controls)
        if (asFocusable(control)->isFocusedFirst()) return control;
    const Rect screen({0, 0}, sharedStage().visibleSize());
    for (Node* control : controls)
        if (isInView(*control, screen)) return control;
    // Reached when, for example, every control is scrolled out of its pane; the first in reading
    // order is taken, and focus() has the pane reveal it.
    return controls.empty() ? nullptr : controls.front();
}

void KeyFocus::letGoOfPress() {
    if (pressed_) asFocusable(pressed_)->showKeyPress(false);
    pressed_ = nullptr;
}

void KeyFocus::nodeEntered(Node& node) {
    // A screen opened (or a menu put up) while the player uses keys shows
    // its focus at once: once the whole of it has entered and the change
    // of screens is over.
    if (!shown_ || !asFocusable(&node) || settleFrame_ == sharedStage().frameCount()) return;
    // One timer a frame is enough: the first control to enter starts it, and later ones in that
    // frame return above.
    settleFrame_ = sharedStage().frameCount();
    Node* entered = &node;
    node.callEvery(
        [entered](float) {
            if (sharedStage().isInTransition()) return;
            // Left running during a change of screens, so that it tries again; cancelled before
            // settling, so that it settles once.
            entered->cancelTimer(kSettleTimer);
            sharedKeyFocus().settle();
        },
        0, kSettleTimer);
}

void KeyFocus::nodeLeft(Node& node) {
    if (&node == pressed_) letGoOfPress();
    if (&node == focused_) {
        asFocusable(focused_)->showFocus(false);
        focused_ = nullptr;
    }
}

void KeyFocus::nodeDestroyed(Node& node) {
    // Only forgets the pointers; unlike nodeLeft(), it calls nothing on a node that is being
    // destroyed.
    if (&node == pressed_) pressed_ = nullptr;
    if (&node == focused_) focused_ = nullptr;
}

}  // namespace eng
