#include "engine/ui/scroll_pane.h"

#include <algorithm>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/stage/stage.h"

namespace eng {
namespace {

// A scroll ends on the frame that reaches its time, though frame times
// summed in float fall a hair short of it.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

ScrollPane::ScrollPane(Size viewSize, Size innerSize) {
    inner_ = Node::create();
    inner_->setContentSize(innerSize);
    addChild(inner_.get());
    setClipsChildren(true);
    setContentSize(viewSize);
    jumpToTop();

    TouchListener* listener = TouchListener::create();
    listener->swallowsTouches = true;
    listener->onBegan = [this](const Touch& t, InputEvent&) { return touchBegan(t); };
    listener->onMoved = [this](const Touch& t, InputEvent&) { touchMoved(t); };
    listener->onEnded = [this](const Touch& t, InputEvent&) { touchEnded(t, true); };
    listener->onCancelled = [this](const Touch& t, InputEvent&) { touchEnded(t, false); };
    listener->onWheel = [this](Vec2 point, float amount) { return reachesAt(this, point) && scrollBy(amount); };
    sharedInput().addTouchListener(listener, this);
}

bool ScrollPane::scrollBy(float amount) {
    if (drag_.isFollowing()) return false;
    stopMotion();
    placeInner(offset() - amount);
    return true;
}

ScrollPane* ScrollPane::create(Size viewSize, Size innerSize) { return new ScrollPane(viewSize, innerSize); }

void ScrollPane::onEnter() {
    Node::onEnter();
    // Here rather than in the constructor: a pane taken out with cleanup and
    // put back must still move.
    startUpdates();
}

void ScrollPane::onExit() {
    // A finger's end comes to no listener off the stage: forget the finger.
    if (drag_.isFollowing()) drag_.release(offset());
    Node::onExit();
}

void ScrollPane::setInnerSize(Size size) {
    inner_->setContentSize(size);
    placeInner(offset());
}

void ScrollPane::setContentSize(Size viewSize) {
    Node::setContentSize(viewSize);
    placeInner(offset());
}

float ScrollPane::lowest() const { return contentSize().height - innerSize().height; }

// A short inner container stays against the top of the window.
float ScrollPane::highest() const { return std::max(0.0f, lowest()); }

void ScrollPane::placeInner(float y) { inner_->setPosition(inner_->position().x, std::clamp(y, lowest(), highest())); }

void ScrollPane::stopMotion() {
    glideSpeed_ = 0;
    scripted_ = false;
}

void ScrollPane::jumpToBottom() {
    stopMotion();
    placeInner(highest());
}

void ScrollPane::jumpToTop() {
    stopMotion();
    placeInner(lowest());
}

void ScrollPane::scrollToBottom(float seconds, bool eased) {
    if (!(seconds > 0)) {
        jumpToBottom();
        return;
    }
    stopMotion();
    scripted_ = true;
    script_ = {offset(), 0, true, seconds, 0, eased};
}

void ScrollPane::reveal(const Node& descendant) {
    if (drag_.isFollowing()) return;
    const Rect world = worldBounds(descendant);
    const float bottom = toNodeSpace(world.origin).y;
    const float top = toNodeSpace({world.origin.x, world.maxY()}).y;
    const float view = contentSize().height;
    // Moving the inner container up by d moves the child up by d.
    float shift = 0;
    if (top > view - kRevealMargin)
        shift = view - kRevealMargin - top;
    else if (bottom < kRevealMargin)
        shift = std::min(kRevealMargin - bottom, view - kRevealMargin - top);
    const float to = std::clamp(offset() + shift, lowest(), highest());
    stopMotion();
    if (to == offset()) return;
    scripted_ = true;
    script_ = {offset(), to, false, kRevealSeconds, 0, true};
}

bool ScrollPane::touchBegan(const Touch& touch) {
    const uint64_t frame = sharedStage().frameCount();
    // Already heard of from a child that claimed it first.
    if (drag_.isFollowedPress(touch, frame)) return true;
    if ((drag_.isFollowing() && !drag_.follows(touch.id)) || !reachesAt(this, touch.location)) return false;
    stopMotion();
    drag_.press(touch, offset(), frame);
    return true;
}

void ScrollPane::touchMoved(const Touch& touch) {
    if (!drag_.follows(touch.id)) return;
    drag_.move(touch);
    if (drag_.isDragging()) placeInner(drag_.wantedContent());
}

void ScrollPane::touchEnded(const Touch& touch, bool glide) {
    if (!drag_.follows(touch.id)) return;
    touchMoved(touch);
    const float speed = drag_.release(offset());
    glideSpeed_ = glide && std::fabs(speed) >= kGlideStopSpeed ? std::clamp(speed, -kMaxGlideSpeed, kMaxGlideSpeed) : 0;
}

void ScrollPane::followChildTouch(TouchPhase phase, const Touch& touch) {
    switch (phase) {
        case TouchPhase::Began: touchBegan(touch); break;
        case TouchPhase::Moved: touchMoved(touch); break;
        case TouchPhase::Ended: touchEnded(touch, true); break;
        case TouchPhase::Cancelled: touchEnded(touch, false); break;
    }
}

void ScrollPane::update(float seconds) {
    if (drag_.isFollowing())
        drag_.sampleFrame(seconds, offset());
    else if (scripted_)
        advanceScripted(seconds);
    else if (glideSpeed_ != 0)
        advanceGlide(seconds);
}

void ScrollPane::advanceScripted(float seconds) {
    script_.elapsed += seconds;
    const float t = script_.elapsed + kTimeSlack >= script_.seconds ? 1.0f : script_.elapsed / script_.seconds;
    const float progress = script_.eased ? applyEasing(Easing::QuadOut, t) : t;
    // The bottom is asked for each frame: the sizes may change meanwhile.
    const float to = script_.toBottom ? highest() : script_.to;
    placeInner(script_.from + (to - script_.from) * progress);
    if (t >= 1) scripted_ = false;
}

void ScrollPane::advanceGlide(float seconds) {
    const float wanted = offset() + glideSpeed_ * seconds;
    placeInner(wanted);
    glideSpeed_ *= std::exp(-kGlideDecay * seconds);
    // Reaching an end stops the glide there.
    if (offset() != wanted || std::fabs(glideSpeed_) < kGlideStopSpeed) glideSpeed_ = 0;
}

}  // namespace eng
