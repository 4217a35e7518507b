#pragma once
// What the stateless effects share: finding the gameplay layer from a grid
// bubble, clearing a bubble's cell, and the floating processing they run
// once they have changed the grid.

class Bubble;
class LevelLayer;
namespace eng {
class Node;
}

namespace effects {

// The gameplay layer a grid node belongs to (its grandparent), or null.
LevelLayer* gameplayOf(eng::Node* gridNode);
// Empties the bubble's cell when the cell still holds it.
void clearCell(LevelLayer* hw, Bubble* b);
// Drops what no longer hangs from the grid and trims the bottom rows,
// except in the rotating level, which does its own.
void processFloating(LevelLayer* hw);
// Ends input once the level's target is reached.
void stopTouchesAtTarget(LevelLayer* hw);

}  // namespace effects
