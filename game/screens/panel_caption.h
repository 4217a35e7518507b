#pragma once
// Where the "LEVEL" caption ends on "Panel/readybase.png": the asset tool
// draws the caption up to this edge and the intro and result pages keep the
// level number clear of it. Panel pixels from the left edge.

namespace panel_caption {

constexpr float kRight = 306;
// The least space between the caption and the number.
constexpr float kGap = 14;

}  // namespace panel_caption
