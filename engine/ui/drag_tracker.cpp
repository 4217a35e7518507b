/*
 * Turns finger positions into a wanted content position and a speed at release. press records the
 * starting points, move measures from them, sampleFrame learns the speed from what was shown, and
 * release blends in a last unsampled move before ending the drag.
 */
#include "engine/ui/drag_tracker.h"

#include <cmath>

#include "engine/ui/touch_reach.h"

namespace eng {
namespace {

// Weight of the newest frame in the smoothed speed.
constexpr float kNewestWeight = 0.6f;

// From rest, content moving at 100 units per second reads 60 after one frame and 84 after two.
float blend(float old, float newest) { return old * (1 - kNewestWeight) + newest * kNewestWeight; }

}  // namespace

void DragTracker::press(const Touch& touch, float content, uint64_t frame) {
    following_ = true;
    dragging_ = false;
    touchId_ = touch.id;
    pressPoint_ = touch.startLocation;
    pressFrame_ = frame;
    fingerStart_ = along(touch.location);
    contentStart_ = wanted_ = lastShown_ = content;
    lastFrameSeconds_ = 0;
    velocity_ = 0;
}

bool DragTracker::isFollowedPress(const Touch& touch, uint64_t frame) const {
    return follows(touch.id) && pressFrame_ == frame && pressPoint_ == touch.startLocation;
}

void DragTracker::move(const Touch& touch) {
    const float travelled = along(touch.location) - fingerStart_;
    // Dragging stays on even if the finger returns to its start, and the content then follows the
    // whole distance, threshold included.
    if (!dragging_ && std::fabs(travelled) > kDragThreshold) dragging_ = true;
    if (dragging_) wanted_ = contentStart_ + travelled;
}

void DragTracker::sampleFrame(float seconds, float shownContent) {
    if (!following_ || seconds <= 0) return;
    velocity_ = blend(velocity_, (shownContent - lastShown_) / seconds);
    lastShown_ = shownContent;
    lastFrameSeconds_ = seconds;
}

float DragTracker::release(float shownContent) {
    following_ = false;
    // A move in the frame of letting go has not been sampled yet; it spans
    // about one more frame.
    if (shownContent != lastShown_ && lastFrameSeconds_ > 0)
        velocity_ = blend(velocity_, (shownContent - lastShown_) / lastFrameSeconds_);
    // A press that never became a drag returns zero, even if the content was moving by itself.
    const float v = dragging_ ? velocity_ : 0;
    dragging_ = false;
    return v;
}

}  // namespace eng
