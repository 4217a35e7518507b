#pragma once
// SDL's software renderer copies an upright quad of one colour as a blit, and
// a blit that stretches its source, cut by a clip, starts its sampling at the
// clip's edge: its texels land a little differently from those of the blit
// drawn whole. Drawing again only the rectangles that changed must then
// take in each such blit it touches whole, or not touch it.

#include <vector>

#include "engine/backend/damage_region.h"
#include "engine/backend/sdl_canvas.h"
#include "engine/stage/frame_record.h"

namespace eng {

// The output's rectangles, each cut to the clip it is drawn under, that
// `canvas` fills with stretched blits when it is handed `record`.
std::vector<PixelRect> stretchedBlits(const FrameRecord& record, const SdlCanvas& canvas);

// Grows `rects` until each holds whole every one of `blits` it touches;
// rectangles that come to overlap are joined.
void holdWhole(std::vector<PixelRect>& rects, const std::vector<PixelRect>& blits);

}  // namespace eng
