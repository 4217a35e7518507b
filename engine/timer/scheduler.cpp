/*
 * Runs node updates and keyed timers from two lists that update walks in turn. Removal marks an
 * entry dead; compact then erases it at once or, during a walk, when the walk ends, so callbacks
 * can schedule and cancel without shifting the entries being walked. Node's own methods forward to
 * the one shared runner, which also pauses, resumes or drops a node's entries as the node leaves,
 * enters or is destroyed.
 */
#include "engine/timer/scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Frame times are sums of 1/60; this slack lets six of them make 0.1 s.
constexpr double kSlack = 1e-7;
}  // namespace

TimerRunner& sharedTimers() {
    static TimerRunner scheduler;
    return scheduler;
}

TimerRunner::TimerRunner() { watchNodes(this); }

void TimerRunner::startUpdates(Node* target, bool paused) {
    // A repeated start keeps the live entry with its place and paused state. A dead entry does not
    // count, so stopping and starting again within one walk adds a new one.
    for (Update& u : updates_)
        if (u.target == target && !u.dead) return;
    updates_.push_back({target, paused});
}

void TimerRunner::stopUpdates(Node* target) {
    for (Update& u : updates_)
        if (u.target == target) u.dead = true;
    if (!updating_) compact();
}

TimerRunner::Timer* TimerRunner::find(const Node* target, const std::string& key) const {
    for (const auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void TimerRunner::addTimer(Node* target, const std::string& key, TimerCallback callback, float interval,
                           unsigned repeat, float delay, bool paused) {
    // The old timer is marked dead, not rewritten, because its own callback may be what replaces
    // it while update still holds it.
    if (Timer* old = find(target, key)) old->dead = true;
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->key = key;
    t->callback = std::move(callback);
    t->interval = interval > 0 ? interval : 0;
    // With delay 2 and interval 0.5 the fires fall at 2, 2.5 and 3; without delay, at 0.5, 1 and
    // 1.5.
    t->nextAt = delay > 0 ? delay : t->interval;
    // The first fire is not a repeat: repeat 2 gives three fires, repeat 0 gives one.
    t->firesLeft = repeat == kRepeatForever ? kRepeatForever : repeat + 1;
    t->paused = paused;
    timers_.push_back(std::move(t));
    if (!updating_) compact();
}

void TimerRunner::cancelTimer(Node* target, const std::string& key) {
    if (Timer* t = find(target, key)) t->dead = true;
    if (!updating_) compact();
}

void TimerRunner::cancelAll(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->dead = true;
    for (Update& u : updates_)
        if (u.target == target) u.dead = true;
    if (!updating_) compact();
}

bool TimerRunner::hasTimer(const Node* target, const std::string& key) const { return find(target, key) != nullptr; }

void TimerRunner::pause(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = true;
    for (Update& u : updates_)
        if (u.target == target) u.paused = true;
}

void TimerRunner::resume(Node* target) {
    for (auto& t : timers_)
        if (t->target == target) t->paused = false;
    for (Update& u : updates_)
        if (u.target == target) u.paused = false;
}

void TimerRunner::forgetTarget(Node* target) { cancelAll(target); }

size_t TimerRunner::timerCount() const {
    return static_cast<size_t>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

void TimerRunner::update(float seconds) {
    updating_ = true;
    // What is scheduled during this walk starts with the next frame.
    const size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].dead || updates_[i].paused) continue;
        // Keeps the node alive until its update returns, even if that update drops the last other
        // reference to it.
        Ref<Node> keep(updates_[i].target);
        keep->update(seconds);
    }
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // The timer is held by pointer, so it stays in place when a callback adds another and the
        // vector reallocates.
        Timer* t = timers_[i].get();
        if (t->dead || t->paused) continue;
        Ref<Node> keep(t->target);
        t->clock += seconds;
        // With interval 0.1, a first frame of 0.25 s fires for 0.1 and 0.2 and leaves nextAt at
        // 0.3. The flags are tested again each round because the callback may cancel or pause its
        // own timer.
        while (!t->dead && !t->paused && t->firesLeft > 0 && t->clock + kSlack >= t->nextAt) {
            if (t->firesLeft != kRepeatForever) --t->firesLeft;
            // Set before the last callback runs, so hasTimer already answers false inside it.
            if (t->firesLeft == 0) t->dead = true;
            // An every-frame timer fires once a frame, however long the frame.
            t->nextAt = t->interval > 0 ? t->nextAt + t->interval : t->clock + seconds;
            TimerCallback callback = t->callback;  // the callback may unschedule itself
            callback(t->interval > 0 ? static_cast<float>(t->interval) : seconds);
        }
    }
    updating_ = false;
    compact();
}

void TimerRunner::compact() {
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.dead; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->dead; }), timers_.end());
}

// --- Node's timers -------------------------------------------------------------

void Node::startUpdates() { sharedTimers().startUpdates(this, !isRunning()); }
void Node::stopUpdates() { sharedTimers().stopUpdates(this); }
void Node::update(float) {}

void Node::addTimer(TimerCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    sharedTimers().addTimer(this, key, std::move(callback), interval, repeat, delay, !isRunning());
}

void Node::callEvery(TimerCallback callback, float interval, const std::string& key) {
    addTimer(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::callAfter(TimerCallback callback, float delay, const std::string& key) {
    // Zero interval and zero repeats make a single fire, and its callback receives the frame time.
    addTimer(std::move(callback), 0, 0, delay, key);
}

void Node::cancelTimer(const std::string& key) { sharedTimers().cancelTimer(this, key); }
void Node::cancelAllTimers() { sharedTimers().cancelAll(this); }
bool Node::hasTimer(const std::string& key) const { return sharedTimers().hasTimer(this, key); }

}  // namespace eng
