#pragma once
// Makes level files from recipes (planet_recipes.h), deterministically: the
// same seed and level number always give the same file.
//
// Scrolling levels (types 1 and 2) have a full top row over a body whose
// lower rows thin out; rotating levels (type 3) are a round cluster about an
// anchor, the pivot, with empty rows below. Colours come in clumps (a cell
// often takes a neighbour's colour); special kinds go where they cannot make
// the target unreachable: never in the top row of a clear-the-top level,
// never as unbreakable neighbours of a pivot. Cages and reapers hang in the
// lower part of the grid, their covered cells left empty for the game to fill.

#include <cstdint>

#include "tools/levelkit/level_file.h"
#include "tools/levelkit/planet_recipes.h"

namespace levels {

// The seed the committed levels were made with.
constexpr uint32_t kLevelSeed = 2718;

// A level for the recipe; it passes checkLevel.
LevelFile generateLevel(const LevelRecipe& recipe, uint32_t seed);
// The moves a level is first given, before the bot's calibration sets them.
int estimatedMoves(const LevelRecipe& recipe);

}  // namespace levels
