#pragma once
// Stops time for one part of the running scene: the actions, per-frame
// updates, timers and input listeners of a node and of everything under it,
// while the rest of the scene (a menu drawn over it) runs on. Actions that
// were paused already stay paused when the part thaws.

#include <vector>

#include "engine/scene/node.h"

namespace eng {

class TreeFreeze {
public:
    // Freezes the subtree of root; nothing happens when something is frozen already.
    void freeze(Node* root);
    // Thaws what freeze stopped; root must be the node that was frozen.
    void thaw(Node* root);
    bool isFrozen() const { return frozen_; }

private:
    bool frozen_ = false;
    // Compared only, never followed: nodes whose actions were paused before.
    std::vector<const Node*> pausedBefore_;
};

}  // namespace eng
