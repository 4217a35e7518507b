#pragma once
// Delivers touches and keys to listeners. Each listener belongs to a node and
// is asked in scene-graph order: the node drawn on top first. Listeners of
// nodes that are not on the running stage are paused.

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/scene/node.h"
#include "engine/scene/node_watcher.h"

namespace eng {

class InputRouter : private NodeWatcher {
public:
    friend InputRouter& sharedInput();

    void addTouchListener(TouchListener* listener, Node* owner);
    void addKeyListener(KeyListener* listener, Node* owner);
    void removeAllTouchListeners();
    void removeListenersOf(Node* owner);
    void pauseTarget(Node* owner);
    void resumeTarget(Node* owner);
    // Called when a node is destroyed.
    void forgetTarget(Node* owner) { removeListenersOf(owner); }

    // Off while a scene transition runs.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Order is decided against this root: the running scene.
    void setRoot(Node* root) { root_ = root; }

    void dispatchTouch(TouchPhase phase, const Touch& touch);
    void dispatchKey(KeyCode key, bool pressed);
    // The pointer moved to this world point, or left (nullopt); true when a
    // listener lit something up under it (see TouchListener::onHover).
    bool dispatchHover(std::optional<Vec2> point);
    // True when a listener scrolled something (see TouchListener::onWheel).
    bool dispatchWheel(Vec2 point, float amount);

    size_t listenerCount() const;

private:
    InputRouter();
    // A node's listeners pause while it is off the running scene.
    void nodeEntered(Node& node) override { resumeTarget(&node); }
    void nodeLeft(Node& node) override { pauseTarget(&node); }
    void nodeDestroyed(Node& node) override { forgetTarget(&node); }

    struct Entry {
        Ref<Listener> listener;
        Node* owner;
        bool isTouch;
        bool paused;
        bool dead = false;
        std::vector<int> claimedTouches;
    };

    std::vector<Entry*> orderedFor(bool touch);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    Node* root_ = nullptr;
    bool enabled_ = true;
    int dispatching_ = 0;
};

// The input router of the process.
InputRouter& sharedInput();

}  // namespace eng
