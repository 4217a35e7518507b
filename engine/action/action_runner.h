#pragma once
// Plays the running actions of every node, once per frame, in the order they
// were started. A node that has actions is kept alive until they end.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"
#include "engine/scene/node.h"
#include "engine/scene/node_watcher.h"

namespace eng {

class ActionRunner : private NodeWatcher {
public:
    friend ActionRunner& sharedActions();

    // Starts the action on the target now; paused targets wait to be resumed.
    void run(Action* action, Node* target, bool paused);
    // Advances every action of unpaused targets; finished actions are dropped.
    void update(float seconds);

    void stop(Action* action);
    void stopAll(Node* target);
    void stopByTag(Node* target, int tag);
    Action* findByTag(const Node* target, int tag) const;
    size_t countFor(const Node* target) const;
    void pause(Node* target);
    void resume(Node* target);
    // True when the target has actions and they are paused.
    bool isPaused(const Node* target) const;
    // Stops everything (between tests, or when the stage ends).
    void clear();

private:
    ActionRunner();
    // A node's actions pause while it is off the running scene.
    void nodeEntered(Node& node) override { resume(&node); }
    void nodeLeft(Node& node) override { pause(&node); }
    // Never reached with actions: the runner keeps their targets alive.
    void nodeDestroyed(Node&) override {}

    struct Entry {
        Ref<Node> target;
        std::vector<Ref<Action>> actions;
        bool paused = false;
    };

    Entry* entryFor(const Node* target) const;
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    bool updating_ = false;
};

// The action runner of the process.
ActionRunner& sharedActions();

}  // namespace eng
