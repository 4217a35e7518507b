#pragma once
// Where the game's picture sits in a window. The game is laid out for
// portrait screens; a window wider than the widest of them (3:4) shows the
// picture at that shape, centred between black bars, so a landscape window
// never squashes the layout into a strip the buttons overlap in.

#include "engine/base/geometry.h"

namespace eng {

// The widest screen shape the picture takes: 3 wide to 4 high.
constexpr float kWidestFrameAspect = 3.0f / 4.0f;

// The picture's shape for a window of this size: the window's own shape when
// it is at least as tall as the widest shape, else that shape at the
// window's height.
Size pillarboxedFrame(Size window);

// The picture's size in a window of `window` pixels: `frame`'s shape, as
// large as fits, in whole pixels, filling the window's width or height.
Size fittedFrame(Size frame, Size window);

}  // namespace eng
