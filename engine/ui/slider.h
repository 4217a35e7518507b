#pragma once
// A slider: a track, the part of it left of the knob lit by a fill image of
// the track's size, and a knob on it. Its value is a whole number from 0 to
// a maximum, left to right. A finger that goes down on the track or the knob
// takes the knob there and drags it; step() moves it from keys, and the key
// focus's left and right step it while it is focused. It answers
// only while it and its parents are visible, swallows the touches it takes,
// and is anchored at its centre; its content is the track's width and the
// taller of the track and the knob, and that is where touches hit.

#include <functional>
#include <string>
#include <utility>

#include "engine/base/ref_counted.h"
#include "engine/input/input_events.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/focus_ring.h"
#include "engine/ui/focusable.h"
#include "engine/ui/progress_bar.h"

namespace eng {

class Slider : public Node, public Focusable {
public:
    using Callback = std::function<void(Slider* sender)>;

    // A missing image warns and shows nothing in its place. maxValue >= 1;
    // stepSize is what one step() moves by.
    static Slider* create(const std::string& trackImage, const std::string& fillImage, const std::string& knobImage,
                          int maxValue, int stepSize);

    int value() const { return value_; }
    int maxValue() const { return maxValue_; }
    // Kept within 0..maxValue; tells nobody.
    void setValue(int value);
    // Moves the value by this many steps (minus: to the left), then tells
    // both callbacks when it changed.
    void step(int steps);

    // Every change a finger or a step makes, as it happens.
    void setOnChange(Callback onChange) { onChange_ = std::move(onChange); }
    // Once the value has come to rest: the finger let go (if it changed
    // since it went down), or a step changed it.
    void setOnSettle(Callback onSettle) { onSettle_ = std::move(onSettle); }

    bool isHeld() const { return held_; }
    // Where the knob's centre sits for a value, in the slider's own space.
    float knobX(int value) const;

    bool acceptsFocus() const override { return true; }
    // A ring round the whole slider.
    void showFocus(bool focused) override;
    // Keys move it by direction alone: it has no press and nothing to activate.
    void showKeyPress(bool) override {}
    void activateByKey() override {}
    // Left and right step it; up and down leave it.
    bool takeDirection(FocusDirection direction) override;

    void onExit() override;

protected:
    Slider(const std::string& trackImage, const std::string& fillImage, const std::string& knobImage, int maxValue,
           int stepSize);

private:
    // The value under a world point, along the track.
    int valueAt(Vec2 worldPoint) const;
    void follow(Vec2 worldPoint);
    void place();
    void tell(const Callback& callback);

    Ref<TouchListener> listener_;
    Ref<Sprite> track_;
    Ref<ProgressBar> fill_;
    Ref<Sprite> knob_;
    Ref<FocusRing> ring_;  // made at the first focus
    Callback onChange_;
    Callback onSettle_;
    int maxValue_;
    int stepSize_;
    int value_ = 0;
    int valueAtPress_ = 0;
    bool held_ = false;
};

}  // namespace eng
