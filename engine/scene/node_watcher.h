#pragma once
// How the parts of the engine above the node tree (actions, timers, input
// listeners, physics bodies) follow the life of the nodes they keep things
// for. The tree knows none of them: each registers a watcher once, and every
// node tells the watchers, in the order they registered, when it joins the
// running scene, leaves it and is destroyed.
//
// Node's action, timer and physics members are defined beside what they use
// (action/action_runner.cpp, timer/scheduler.cpp, physics/physics_world.cpp).

namespace eng {

class Node;

class NodeWatcher {
public:
    virtual ~NodeWatcher() = default;
    // After the node joined the running scene (isRunning() is true).
    virtual void nodeEntered(Node& node) = 0;
    // Before the node leaves the running scene; its children have left, it
    // still counts as running.
    virtual void nodeLeaving(Node&) {}
    // After the node left the running scene (isRunning() is false).
    virtual void nodeLeft(Node& node) = 0;
    // In the node's destructor: drop everything kept for it. The node must
    // not be used beyond its address.
    virtual void nodeDestroyed(Node& node) = 0;
};

// Registers a watcher for the rest of the process (singletons do, when made).
void watchNodes(NodeWatcher* watcher);

}  // namespace eng
