/*
 * Walks a subtree, parents first, and pauses or resumes each node's actions, timers and listeners.
 * One flag pairs each freeze with a thaw.
 */
#include "engine/stage/tree_freeze.h"

#include <algorithm>

#include "engine/action/action_runner.h"
#include "engine/input/event_dispatcher.h"
#include "engine/timer/scheduler.h"

namespace eng {
namespace {

template <class Visit>
void eachNode(Node* node, const Visit& visit) {
    visit(node);
    for (Node* child : node->children()) eachNode(child, visit);
}

}  // namespace

void TreeFreeze::freeze(Node* root) {
    if (frozen_ || !root) return;
    frozen_ = true;
    pausedBefore_.clear();
    eachNode(root, [this](Node* n) {
        // Asked before pausing, since afterwards the answer would no longer tell who was paused
        // already.
        if (sharedActions().isPaused(n)) pausedBefore_.push_back(n);
        sharedActions().pause(n);
        sharedTimers().pause(n);
        sharedInput().pauseTarget(n);
    });
}

void TreeFreeze::thaw(Node* root) {
    if (!frozen_ || !root) return;
    frozen_ = false;
    eachNode(root, [this](Node* n) {
        // A node added under root during the freeze is not in the list, so its actions are resumed
        // too.
        if (std::find(pausedBefore_.begin(), pausedBefore_.end(), n) == pausedBefore_.end()) sharedActions().resume(n);
        sharedTimers().resume(n);
        // Listeners of a node off the stage stay paused until it enters.
        if (n->isRunning()) sharedInput().resumeTarget(n);
    });
    pausedBefore_.clear();
}

}  // namespace eng
