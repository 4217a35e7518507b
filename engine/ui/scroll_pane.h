#pragma once
// A vertical scroll view. The pane is the visible window (its content size)
// and cuts its children to it; what scrolls is the inner container, which
// is usually taller than the window and holds the scrolled children.
//
// A finger drags the inner container up and down, never past its ends; let
// go while moving and it glides on, slowing down until it stops. Buttons
// inside hand their touches on, so a press that becomes a drag scrolls.
// The pane may be anchored anywhere (the game centres it).

#include "engine/ui/drag_tracker.h"
#include "engine/ui/revealing_pane.h"
#include "engine/ui/touch_reach.h"

namespace eng {

class ScrollPane : public Node, public DragSurface, public RevealingPane {
public:
    // Gliding speed lost per second: the speed is multiplied by exp(-this) each second.
    static constexpr float kGlideDecay = 4.0f;
    // Below this speed (units per second) a glide ends.
    static constexpr float kGlideStopSpeed = 15.0f;
    static constexpr float kMaxGlideSpeed = 5000.0f;
    // How long a scroll to a focused child takes, and the room left around it.
    static constexpr float kRevealSeconds = 0.3f;
    static constexpr float kRevealMargin = 24.0f;

    // A window of viewSize onto an inner container of innerSize, showing its top.
    static ScrollPane* create(Size viewSize, Size innerSize);

    // The container that scrolls: add the scrolled children to it. Its
    // bottom-left corner sits at its position in the pane's space.
    Node* inner() const { return inner_.get(); }
    Size innerSize() const { return inner_->contentSize(); }
    // Resizes the inner container, keeping it within its bounds.
    void setInnerSize(Size size);
    // Resizes the window, keeping the inner container within its bounds.
    void setContentSize(Size viewSize) override;

    // Scrolls to the bottom over this time, slowing down towards the end when
    // eased; no time jumps there. A finger on the pane stops it.
    void scrollToBottom(float seconds, bool eased);
    void jumpToBottom();
    void jumpToTop();

    // Scrolls, eased, as little as shows this descendant whole (or from
    // its top when it is taller than the window).
    void reveal(const Node& descendant) override;

    // Scrolls by this many units at once (plus: towards the top), stopping
    // any glide; false while a finger drags the pane.
    bool scrollBy(float amount);

    void followChildTouch(TouchPhase phase, const Touch& touch) override;
    void update(float seconds) override;
    void onEnter() override;
    void onExit() override;

protected:
    ScrollPane(Size viewSize, Size innerSize);

private:
    struct Scripted {
        float from = 0;
        float to = 0;  // unless it follows the bottom
        bool toBottom = false;
        float seconds = 0, elapsed = 0;
        bool eased = false;
    };

    // Bounds of the inner container's y: `lowest` shows its top, `highest` its bottom.
    float lowest() const;
    float highest() const;
    float offset() const { return inner_->position().y; }
    void placeInner(float y);
    void stopMotion();
    bool touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch, bool glide);
    void advanceScripted(float seconds);
    void advanceGlide(float seconds);

    Ref<Node> inner_;
    DragTracker drag_{DragAxis::Vertical};
    float glideSpeed_ = 0;
    bool scripted_ = false;
    Scripted script_;
};

}  // namespace eng
