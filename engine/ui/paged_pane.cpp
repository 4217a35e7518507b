#include "engine/ui/paged_pane.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/stage/stage.h"

namespace eng {
namespace {

// A snap ends on the frame that reaches its time, though frame times
// summed in float fall a hair short of it.
constexpr float kTimeSlack = 1e-4f;

}  // namespace

PagedPane::PagedPane(Size viewSize) {
    strip_ = Node::create();
    addChild(strip_.get());
    dots_ = PageDots::create(0);
    addChild(dots_.get(), 1);
    setClipsChildren(true);
    setContentSize(viewSize);

    TouchListener* listener = TouchListener::create();
    listener->swallowsTouches = true;
    listener->onBegan = [this](const Touch& t, InputEvent&) { return touchBegan(t); };
    listener->onMoved = [this](const Touch& t, InputEvent&) { touchMoved(t); };
    listener->onEnded = [this](const Touch& t, InputEvent&) { touchEnded(t, true); };
    listener->onCancelled = [this](const Touch& t, InputEvent&) { touchEnded(t, false); };
    listener->onWheel = [this](Vec2 point, float amount) { return reachesAt(this, point) && turnByWheel(amount); };
    sharedInput().addTouchListener(listener, this);
}

bool PagedPane::turnByWheel(float amount) {
    if (pages_.empty() || drag_.isFollowing()) return false;
    // A turn back the other way starts afresh.
    if ((wheelTurned_ > 0) != (amount > 0)) wheelTurned_ = 0;
    wheelTurned_ += amount;
    if (std::abs(wheelTurned_) < kWheelNotch / 2) return true;
    const bool back = wheelTurned_ > 0;
    wheelTurned_ = 0;
    if (back && current_ > 0) snapTo(current_ - 1);
    if (!back && current_ + 1 < pages_.size()) snapTo(current_ + 1);
    return true;
}

PagedPane* PagedPane::create(Size viewSize) { return new PagedPane(viewSize); }

void PagedPane::onEnter() {
    Node::onEnter();
    // Here rather than in the constructor: a pane taken out with cleanup and
    // put back must still snap.
    startUpdates();
}

void PagedPane::onExit() {
    // A finger's end comes to no listener off the stage: forget the finger
    // and settle on the nearest page.
    if (drag_.isFollowing()) {
        drag_.release(offset());
        setCurrentPage(pageAfterRelease(0));
    }
    Node::onExit();
}

Node* PagedPane::addPage() {
    Node* page = Node::create();
    pages_.emplace_back(page);
    strip_->addChild(page);
    dots_->setPageCount(pages_.size());
    layoutPages();
    return page;
}

Node* PagedPane::page(size_t index) const {
    assert(index < pages_.size() && "no such page");
    return index < pages_.size() ? pages_[index].get() : nullptr;
}

size_t PagedPane::partOf(const Node& descendant) const {
    for (const Node* n = &descendant; n && n != this; n = n->parent())
        if (n->parent() == strip_.get())
            for (size_t i = 0; i < pages_.size(); ++i)
                if (pages_[i].get() == n) return i;
    return 0;
}

void PagedPane::reveal(const Node& descendant) {
    if (drag_.isFollowing() || pages_.empty()) return;
    const size_t index = partOf(descendant);
    if (index != current_ || offset() != offsetOf(index)) snapTo(index);
}

void PagedPane::setCurrentPage(size_t index) {
    assert(index < pages_.size() && "no such page");
    if (pages_.empty()) return;
    current_ = std::min(index, pages_.size() - 1);
    snapping_ = false;
    placeStrip(offsetOf(current_));
    dots_->setCurrentPage(current_);
}

void PagedPane::setContentSize(Size viewSize) {
    Node::setContentSize(viewSize);
    layoutPages();
}

void PagedPane::layoutPages() {
    const Size view = contentSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->setContentSize(view);
        pages_[i]->setPosition(float(i) * view.width, 0);
    }
    dots_->setPosition(view.width / 2, kDotsHeight);
    snapping_ = false;
    placeStrip(offsetOf(current_));
}

void PagedPane::placeStrip(float x) {
    const float last = pages_.empty() ? 0 : offsetOf(pages_.size() - 1);
    strip_->setPosition(std::clamp(x, last, 0.0f), 0);
}

// The page to settle on when the finger lets go at this speed.
size_t PagedPane::pageAfterRelease(float speed) const {
    const float width = contentSize().width;
    // Where the strip stands, in pages: 1.5 is halfway between the second and the third.
    const float at = width > 0 ? -offset() / width : 0;
    float target = std::round(at);
    // Content moving left (negative speed) brings the later pages in.
    if (speed <= -kFlickSpeed) target = std::ceil(at);
    if (speed >= kFlickSpeed) target = std::floor(at);
    return size_t(std::clamp(target, 0.0f, float(pages_.size() - 1)));
}

void PagedPane::snapTo(size_t index) {
    current_ = index;
    dots_->setCurrentPage(index);
    snapping_ = true;
    snap_ = {offset(), 0};
}

bool PagedPane::touchBegan(const Touch& touch) {
    const uint64_t frame = sharedStage().frameCount();
    // Already heard of from a child that claimed it first.
    if (drag_.isFollowedPress(touch, frame)) return true;
    if (pages_.empty() || (drag_.isFollowing() && !drag_.follows(touch.id)) || !reachesAt(this, touch.location))
        return false;
    snapping_ = false;
    drag_.press(touch, offset(), frame);
    return true;
}

void PagedPane::touchMoved(const Touch& touch) {
    if (!drag_.follows(touch.id)) return;
    drag_.move(touch);
    if (drag_.isDragging()) placeStrip(drag_.wantedContent());
}

void PagedPane::touchEnded(const Touch& touch, bool flickable) {
    if (!drag_.follows(touch.id)) return;
    touchMoved(touch);
    const float speed = drag_.release(offset());
    snapTo(pageAfterRelease(flickable ? speed : 0));
}

void PagedPane::followChildTouch(TouchPhase phase, const Touch& touch) {
    switch (phase) {
        case TouchPhase::Began: touchBegan(touch); break;
        case TouchPhase::Moved: touchMoved(touch); break;
        case TouchPhase::Ended: touchEnded(touch, true); break;
        case TouchPhase::Cancelled: touchEnded(touch, false); break;
    }
}

void PagedPane::update(float seconds) {
    if (drag_.isFollowing()) {
        drag_.sampleFrame(seconds, offset());
        return;
    }
    if (!snapping_) return;
    snap_.elapsed += seconds;
    const float t = snap_.elapsed + kTimeSlack >= kSnapSeconds ? 1.0f : snap_.elapsed / kSnapSeconds;
    const float to = offsetOf(current_);
    placeStrip(snap_.from + (to - snap_.from) * applyEasing(Easing::QuadOut, t));
    if (t >= 1) snapping_ = false;
}

}  // namespace eng
