#pragma once
// Follows one finger dragging content along one axis: where the finger wants
// the content, whether the press has become a drag yet, and how fast the
// content was moving when the finger let go. Plain logic, no node: scroll
// and page views own one each and apply its answers to their content.
//
// The speed is learnt once a frame from the content position actually shown
// (so content held at a bound has no speed), smoothed over the last frames:
// a finger that stops before letting go leaves little speed behind.

#include <cstdint>

#include "engine/input/input_events.h"

namespace eng {

enum class DragAxis { Horizontal, Vertical };

class DragTracker {
public:
    explicit DragTracker(DragAxis axis) : axis_(axis) {}

    // Starts following this touch, pressed in this frame; the content sits at `content` now.
    void press(const Touch& touch, float content, uint64_t frame);
    bool isFollowing() const { return following_; }
    bool follows(int touchId) const { return following_ && touchId_ == touchId; }
    // True when this press is the one already followed, heard of a second
    // time in the frame it began. A later press with the same id is a new
    // finger whose predecessor's end never arrived.
    bool isFollowedPress(const Touch& touch, uint64_t frame) const;
    // True once the finger has moved past the drag threshold along the axis.
    bool isDragging() const { return dragging_; }

    // The finger moved; afterwards wantedContent() tells where it wants the content.
    void move(const Touch& touch);
    // Where the content should be: where it was at the press, moved with the
    // finger once dragging. Not bounded; the owner bounds it.
    float wantedContent() const { return wanted_; }

    // Once a frame while following, with the position shown after bounding.
    void sampleFrame(float seconds, float shownContent);
    // Stops following. Returns the content's speed (units per second) at the
    // moment of letting go, counting the last move of `shownContent`.
    float release(float shownContent);

private:
    float along(Vec2 p) const { return axis_ == DragAxis::Horizontal ? p.x : p.y; }

    DragAxis axis_;
    bool following_ = false;
    bool dragging_ = false;
    int touchId_ = 0;
    Vec2 pressPoint_;
    uint64_t pressFrame_ = 0;
    float fingerStart_ = 0;
    float contentStart_ = 0;
    float wanted_ = 0;
    float lastShown_ = 0;
    float lastFrameSeconds_ = 0;
    float velocity_ = 0;
};

}  // namespace eng
