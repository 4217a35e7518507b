#pragma once
// A short message over the window's picture (what F12 did), drawn over the
// game by the window itself: the game's nodes never hold it, so it is in no
// screenshot. It shows for a few seconds, then fades.

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref_counted.h"
#include "engine/scene/canvas.h"
#include "engine/scene/label.h"

namespace eng {

class ScreenNote {
public:
    static constexpr double kShownSeconds = 3;
    static constexpr double kFadeSeconds = 0.6;

    // Notes are written in this bitmap font; empty or missing: they go only
    // to the log.
    explicit ScreenNote(std::string fontName) : fontName_(std::move(fontName)) {}

    // Shows `text` (lines split by '\n') from `now`, seconds on a steady clock.
    void show(const std::string& text, double now);
    // The text showing at `now`, empty when none is.
    std::string showing(double now) const;
    // Draws the note as it looks at `now` over a picture of `visible` world units.
    void draw(Canvas& canvas, Size visible, double now);
    // Lets go of the note's label before the stage shuts down (and with it
    // the last chance to destroy what was let go of).
    void forget();

private:
    float opacityAt(double now) const;

    std::string fontName_;
    std::string text_;
    double shownAt_ = 0;
    Ref<Label> label_;
};

}  // namespace eng
