#pragma once
// Points: adds them to the score, pulses the score label and shows a short
// popup where they were earned. Also the end-of-target check that runs when
// the target counter's pulse ends.

#include "engine/base/geometry.h"

class LevelLayer;
namespace eng {
class Node;
}

class ScorePopup {
public:
    static void award(LevelLayer* level, eng::Vec2 position, int points, eng::Node* host);
    // The target label's pulse ended: when the target is reached, the final
    // lightning plays and every bubble left drops.
    static void checkTargetReached(eng::Node* targetLabel);
};
