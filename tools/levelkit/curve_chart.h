#pragma once
// Draws a planet's part of the difficulty curve: one bar a level (its win
// rate, coloured by level type), the planned rate as a line, and the 25 %
// floor and the first planet's 80 % as guides.

#include <vector>

#include "tools/levelkit/difficulty_table.h"
#include "tools/levelkit/png_image.h"

namespace levels {

PngImage drawPlanetCurve(int planet, const std::vector<CurveRow>& rows);

}  // namespace levels
