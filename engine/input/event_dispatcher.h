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

// Hears what the listeners leave: the key focus (engine/ui/key_focus.h).
class InputFallback {
public:
    virtual ~InputFallback() = default;
    // A key that no listener stopped.
    virtual void keyUnused(KeyCode key, bool pressed) = 0;
    // A finger (or the mouse button) went down or the wheel turned, wherever.
    virtual void pointerUsed() = 0;
};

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

    // The node of the top-most live, enabled modal touch listener on the
    // running scene (see TouchListener::isModal), or null.
    Node* frontmostModal();

    // Null: what the listeners leave goes nowhere.
    void setFallback(InputFallback* fallback) { fallback_ = fallback; }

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
    InputFallback* fallback_ = nullptr;
    bool enabled_ = true;
    int dispatching_ = 0;
};

// The input router of the process.
InputRouter& sharedInput();

}  // namespace eng
