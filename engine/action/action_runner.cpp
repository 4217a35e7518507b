/*
 * Keeps one entry of actions per node and steps them all every frame. Control goes from run, which
 * adds an action to its node's entry, to update, which steps it and stops it when done, to
 * compact, which drops what has stopped. While update is walking, the stop methods only mark
 * actions as stopped and leave the removal to it, so the walk keeps its indexes. entries_ owns the
 * entries and byTarget_ points into them, so the two must change together. The Node methods at the
 * end forward to the shared runner.
 */
#include "engine/action/action_runner.h"

#include <algorithm>

namespace eng {

ActionRunner& sharedActions() {
    static ActionRunner runner;
    return runner;
}

ActionRunner::ActionRunner() { watchNodes(this); }

ActionRunner::Entry* ActionRunner::entryFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionRunner::run(Action* action, Node* target, bool paused) {
    Entry* e = entryFor(target);
    if (!e) {
        entries_.push_back(std::make_unique<Entry>());
        e = entries_.back().get();
        e->target = target;
        // Only a new entry takes the paused argument; a node that already has actions keeps its
        // present state.
        e->paused = paused;
        byTarget_[target] = e;
    }
    e->actions.emplace_back(action);
    action->start(target);
}

void ActionRunner::update(float seconds) {
    updating_ = true;
    // Entries added during the walk wait for the next frame.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (!e->target || e->paused) continue;
        Ref<Node> keep = e->target;
        // Actions started during the walk also wait for the next frame.
        const size_t actionCount = e->actions.size();
        for (size_t k = 0; k < actionCount && k < e->actions.size(); ++k) {
            // Holds its own reference, since a callback may start another action on this node and
            // make the list reallocate.
            Ref<Action> a = e->actions[k];
            if (!a || !a->isPlaying()) continue;
            a->step(seconds);
            // The step itself may have stopped the action, and stop must not run a second time.
            if (a->isPlaying() && a->isDone()) a->stop();
            // A callback may have paused the node, for example by taking it off the scene; its
            // remaining actions then wait.
            if (e->paused) break;
        }
    }
    updating_ = false;
    compact();
}

// Drops stopped actions and entries without actions.
void ActionRunner::compact() {
    for (auto& e : entries_) {
        auto& list = e->actions;
        list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<Action>& a) { return !a || !a->isPlaying(); }),
                   list.end());
    }
    auto firstEmpty = std::stable_partition(entries_.begin(), entries_.end(),
                                            [](const std::unique_ptr<Entry>& e) { return !e->actions.empty(); });
    // Empty entries leave both containers before their targets are released at the end of the
    // function, where the last reference to a node may go.
    std::vector<std::unique_ptr<Entry>> gone;
    for (auto it = firstEmpty; it != entries_.end(); ++it) gone.push_back(std::move(*it));
    entries_.erase(firstEmpty, entries_.end());
    for (auto& e : gone) byTarget_.erase(e->target.get());
}

void ActionRunner::stop(Action* action) {
    if (!action || !action->target()) return;
    if (Entry* e = entryFor(action->target())) {
        // Compares top-level actions only, so a part inside a composite is not found here.
        for (Ref<Action>& a : e->actions)
            if (a.get() == action && a->isPlaying()) a->stop();
    }
    if (!updating_) compact();
}

void ActionRunner::stopAll(Node* target) {
    Entry* e = entryFor(target);
    if (!e) return;
    std::vector<Ref<Action>> list = e->actions;
    for (Ref<Action>& a : list)
        if (a && a->isPlaying()) a->stop();
    if (!updating_) compact();
}

void ActionRunner::stopByTag(Node* target, int tag) {
    Entry* e = entryFor(target);
    if (!e) return;
    for (Ref<Action>& a : e->actions) {
        // Stops just the first playing match: with two actions tagged 7, the second plays on.
        if (a && a->isPlaying() && a->tag() == tag) {
            Ref<Action> keep = a;
            keep->stop();
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionRunner::findByTag(const Node* target, int tag) const {
    Entry* e = entryFor(target);
    if (!e) return nullptr;
    for (const Ref<Action>& a : e->actions)
        if (a && a->isPlaying() && a->tag() == tag) return a.get();
    return nullptr;
}

size_t ActionRunner::countFor(const Node* target) const {
    Entry* e = entryFor(target);
    if (!e) return 0;
    return static_cast<size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Ref<Action>& a) { return a && a->isPlaying(); }));
}

void ActionRunner::pause(Node* target) {
    // Without an entry there is nowhere to keep the flag, so pausing a node that has no actions
    // has no effect later.
    if (Entry* e = entryFor(target)) e->paused = true;
}

void ActionRunner::resume(Node* target) {
    if (Entry* e = entryFor(target)) e->paused = false;
}

bool ActionRunner::isPaused(const Node* target) const {
    const Entry* e = entryFor(target);
    return e && e->paused;
}

void ActionRunner::clear() {
    for (auto& e : entries_)
        for (Ref<Action>& a : e->actions)
            if (a && a->isPlaying()) a->stop();
    compact();
}

// --- Node's actions -----------------------------------------------------------

Action* Node::runAction(Action* action) {
    // On a node that is not running the action starts paused, and nodeEntered resumes it.
    sharedActions().run(action, this, !isRunning());
    return action;
}

void Node::stopAllActions() { sharedActions().stopAll(this); }
void Node::stopActionByTag(int tag) { sharedActions().stopByTag(this, tag); }
Action* Node::actionByTag(int tag) const { return sharedActions().findByTag(this, tag); }
bool Node::hasActionWithTag(int tag) const { return actionByTag(tag) != nullptr; }
size_t Node::runningActionCount() const { return sharedActions().countFor(this); }
void Node::pauseActions() { sharedActions().pause(this); }
void Node::resumeActions() { sharedActions().resume(this); }

}  // namespace eng
