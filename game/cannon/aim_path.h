#pragma once
// Where the aim line runs for an angle: the dots from the cannon, mirrored
// once at the side of the play area, up to the first dot that meets the grid
// (an occupied cell, or within reach of a bubble next to its cell). The aim
// line shows it; tools use it to predict where a shot will land.

#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "game/board/cell.h"

class LevelLayer;

struct AimPath {
    std::vector<eng::Vec2> dots;  // in the gameplay layer's space
    // Index of the first dot that meets the grid; dots.size() when none does.
    size_t stop = 0;
    // The cell of the last dot before the stop that lies in the grid, if any.
    std::optional<Cell> lastFreeCell;
};

AimPath traceAim(LevelLayer* layer, eng::Vec2 origin, float angleDegrees, int dotCount);
