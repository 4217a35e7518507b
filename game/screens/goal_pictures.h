#pragma once
// The goal of a level type as a picture drawn with the level's own art, for
// the screens that tell it: the level intro, the hint cards, How to play.

namespace eng {
class Node;
}

// Centred on the node and kGoalPictureHeight high; an empty node for a type
// without a goal. Named "goalPicture".
inline constexpr float kGoalPictureHeight = 190;
eng::Node* goalPicture(int type);
