#pragma once
// Bubble kinds as the level tools see them: the values a level file may hold,
// the kind codes the game turns them into (named in the game's BubbleKind.h),
// and the colour a kind counts as.
//
// File value 0 is an empty cell and 9 is colour 0; every other value is its
// own kind code (1..8 colours, 10.. special kinds, 40+c spelled, 50+c frozen).

#include <string>

#include "game/board/bubble_kind.h"
#include "game/board/level_file.h"

namespace levels {

// The kind code a file value stands for (kind::Empty for 0), and back: the
// game's reading of level files.
using ::fileValueOfKind;
using ::kindOfFileValue;
// True for every kind a level file may hold (colours, the special kinds, spelled and frozen colours).
bool isKnownKind(int kind);
bool isColour(int kind);
// The colour a kind matches as (0..8), or -1 when it matches nothing.
int matchColour(int kind);
// The game's category: kind / 10 for 1..5, colour for the rest, covered for placeholders.
int categoryOf(int kind);
// Kinds that also cover neighbouring cells: big cage, reaper and base.
bool isBigBubble(int kind);
// Kinds a type 2 level counts toward its target.
bool isCage(int kind);
// A short readable name, e.g. "colour 3", "bomb", "frozen colour 2".
std::string kindName(int kind);

}  // namespace levels
