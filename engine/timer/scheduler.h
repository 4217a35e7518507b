#pragma once
// Per-frame updates and interval timers of nodes, run once per frame: first
// every update in the order they were scheduled, then every timer.
//
// A timer first fires once its delay has passed (or, without delay, one
// interval after it was scheduled), then every interval, `repeat` more times.
// When the interval is shorter than a frame it fires as many times in that
// frame as intervals have passed. Timers read only the frame time.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/node_watcher.h"

namespace eng {

class TimerRunner : private NodeWatcher {
public:
    friend TimerRunner& sharedTimers();

    void startUpdates(Node* target, bool paused);
    void stopUpdates(Node* target);
    // Replaces a timer of the same target and key.
    void addTimer(Node* target, const std::string& key, TimerCallback callback, float interval, unsigned repeat,
                  float delay, bool paused);
    void cancelTimer(Node* target, const std::string& key);
    void cancelAll(Node* target);
    bool hasTimer(const Node* target, const std::string& key) const;
    void pause(Node* target);
    void resume(Node* target);
    void update(float seconds);
    // Called when a node is destroyed.
    void forgetTarget(Node* target);
    size_t timerCount() const;

private:
    TimerRunner();
    // A node's updates and timers pause while it is off the running scene.
    void nodeEntered(Node& node) override { resume(&node); }
    void nodeLeft(Node& node) override { pause(&node); }
    void nodeDestroyed(Node& node) override { forgetTarget(&node); }

    struct Timer {
        Node* target;
        std::string key;
        TimerCallback callback;
        double interval;
        double nextAt;       // seconds of this timer's own clock
        double clock = 0;    // time it has run, paused time excluded
        unsigned firesLeft;  // kRepeatForever: without end
        bool paused;
        bool dead = false;
    };
    struct Update {
        Node* target;
        bool paused;
        bool dead = false;
    };

    Timer* find(const Node* target, const std::string& key) const;
    void compact();

    std::vector<Update> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    bool updating_ = false;
};

// The timers and updates of the process.
TimerRunner& sharedTimers();

}  // namespace eng
