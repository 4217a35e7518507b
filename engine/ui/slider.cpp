/*
 * Turns finger positions and key steps into a whole value and shows it with the knob and the fill.
 * Both routes go through setValue(), which clamps the value and has place() move the images, and
 * only then are callbacks told, so they read the new value. One press at a time is followed: held_
 * marks it from its start to its end.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/input/event_dispatcher.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/touch_reach.h"

namespace eng {

Slider::Slider(const std::string& trackImage, const std::string& fillImage, const std::string& knobImage, int maxValue,
               int stepSize)
    : listener_(TouchListener::create()),
      track_(Sprite::fromFile(trackImage)),
      fill_(ProgressBar::create(fillImage)),
      knob_(Sprite::fromFile(knobImage)),
      maxValue_(maxValue),
      stepSize_(stepSize) {
    assert(maxValue >= 1 && "a slider needs room to move");
    const Size track = track_->contentSize();
    setContentSize({track.width, std::max(track.height, knob_->contentSize().height)});
    setAnchor({0.5f, 0.5f});
    const float middle = contentSize().height / 2;
    track_->setPosition(track.width / 2, middle);
    fill_->setPosition(track.width / 2, middle);
    addChild(track_.get(), 0);
    addChild(fill_.get(), 1);
    addChild(knob_.get(), 2);
    place();

    listener_->swallowsTouches = true;
    listener_->onBegan = [this](const Touch& t, InputEvent&) {
        if (held_ || !reachesAt(this, t.location)) return false;
        held_ = true;
        // Noted before follow() moves the knob, so a plain tap that changes the value also settles
        // on release.
        valueAtPress_ = value_;
        follow(t.location);
        return true;
    };
    listener_->onMoved = [this](const Touch& t, InputEvent&) {
        if (held_) follow(t.location);
    };
    auto letGo = [this](const Touch&, InputEvent&) {
        if (!held_) return;
        held_ = false;
        if (value_ != valueAtPress_) tell(onSettle_);
    };
    listener_->onEnded = letGo;
    // A cancelled touch keeps the value it reached and settles on it like a normal release.
    listener_->onCancelled = letGo;
    sharedInput().addTouchListener(listener_.get(), this);
}

Slider* Slider::create(const std::string& trackImage, const std::string& fillImage, const std::string& knobImage,
                       int maxValue, int stepSize) {
    return new Slider(trackImage, fillImage, knobImage, maxValue, stepSize);
}

void Slider::setValue(int value) {
    value_ = std::clamp(value, 0, maxValue_);
    place();
}

void Slider::step(int steps) {
    const int before = value_;
    setValue(value_ + steps * stepSize_);
    // The clamp can use up a step: with maximum 10 and step size 3, a step from 9 stops at 10 and
    // is told, while the next changes nothing and stays silent.
    if (value_ == before) return;
    tell(onChange_);
    tell(onSettle_);
}

void Slider::showFocus(bool focused) {
    if (focused && !ring_) {
        ring_ = FocusRing::create(sharedKeyFocus().ringImage());
        ring_->frame(contentSize());
        addChild(ring_.get(), 3);
    }
    if (ring_) ring_->setVisible(focused);
}

bool Slider::takeDirection(FocusDirection direction) {
    // Left and right count as taken even at an end, where step() changes nothing.
    if (direction != FocusDirection::Left && direction != FocusDirection::Right) return false;
    step(direction == FocusDirection::Left ? -1 : 1);
    return true;
}

float Slider::knobX(int value) const {
    // The knob's centre runs between the track's rounded ends.
    const float width = contentSize().width, inset = track_->contentSize().height / 2;
    return inset + (width - 2 * inset) * float(value) / float(maxValue_);
}

void Slider::onExit() {
    // The end of a touch comes to no listener off the stage.
    held_ = false;
    Node::onExit();
}

int Slider::valueAt(Vec2 worldPoint) const {
    const float x = toNodeSpace(worldPoint).x;
    const float from = knobX(0), to = knobX(maxValue_);
    const float fraction = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    // Rounds to the nearest value: on a 200 by 20 track with maximum 10 the knob runs from 10 to
    // 190, so x = 70 gives 60 / 180 * 10 = 3.33, hence 3.
    return int(std::lround(fraction * float(maxValue_)));
}

void Slider::follow(Vec2 worldPoint) {
    const int wanted = valueAt(worldPoint);
    // Moves within the same value's stretch of track tell nobody.
    if (wanted == value_) return;
    setValue(wanted);
    tell(onChange_);
}

void Slider::place() {
    const float x = knobX(value_);
    knob_->setPosition(x, contentSize().height / 2);
    // The fill ends under the knob's centre, so at value 0 that track still shows 100 * 10 / 200 =
    // 5 percent.
    fill_->setPercent(100 * x / contentSize().width);
}

void Slider::tell(const Callback& callback) {
    if (!callback) return;
    // Kept alive and copied: the callback may remove the slider.
    Ref<Slider> keep(this);
    Callback call = callback;
    call(this);
}

}  // namespace eng
