#pragma once
// What the stateless effects share: finding the gameplay layer from a grid
// bubble, clearing a bubble's cell, the floating processing they run once
// they have changed the grid, and the step that ends a running effect.

#include "game/board/running_effects.h"

class Bubble;
class LevelLayer;
namespace eng {
class Action;
class Node;
}  // namespace eng

namespace effects {

// The gameplay layer a grid node belongs to (its grandparent), or null.
LevelLayer* gameplayOf(eng::Node* gridNode);
// Empties the bubble's cell when the cell still holds it.
void clearCell(LevelLayer* level, Bubble* b);
// Drops what no longer hangs from the grid and trims the bottom rows,
// except in the rotating level, which does its own.
void processFloating(LevelLayer* level);
// Ends input once the level's target is reached.
void stopTouchesAtTarget(LevelLayer* level);
// An instant step that releases the hold, placed where the effect ends. Should
// the step never play (its node removed before), the hold goes with it.
eng::Action* releaseHold(RunningEffects::Hold hold);

}  // namespace effects
