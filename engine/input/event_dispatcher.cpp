/*
 * Routes touches, keys, hover and wheel turns to registered listeners, walking them from the
 * top-most drawn owner down until one stops the event. Each dispatch works on a list of entry
 * pointers built by orderedFor, so a removal made inside a handler only marks the entry dead, and
 * compact erases it once the outermost dispatch is over. A touch is claimed by id when it begins,
 * and its later phases reach the claiming entries only. Node callbacks pause, resume or drop
 * entries as their owners leave, enter or die.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene/draw_order.h"

namespace eng {

InputRouter& sharedInput() {
    static InputRouter dispatcher;
    return dispatcher;
}

// Entries hold their owner as a raw pointer, so the destroy callback must drop them before it
// dangles.
InputRouter::InputRouter() { watchNodes(this); }

// The owner must not be null. An entry added from a handler is not in the list being walked, so it
// first hears the next event.
void InputRouter::addTouchListener(TouchListener* listener, Node* owner) {
    entries_.push_back(std::make_unique<Entry>(Entry{listener, owner, true, !owner->isRunning(), false, {}}));
}

void InputRouter::addKeyListener(KeyListener* listener, Node* owner) {
    entries_.push_back(std::make_unique<Entry>(Entry{listener, owner, false, !owner->isRunning(), false, {}}));
}

void InputRouter::removeAllTouchListeners() {
    for (auto& e : entries_)
        if (e->isTouch) e->dead = true;
    compact();
}

void InputRouter::removeListenersOf(Node* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->dead = true;
    compact();
}

void InputRouter::pauseTarget(Node* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->paused = true;
}

void InputRouter::resumeTarget(Node* owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->paused = false;
}

// Paused entries count; dead ones still waiting for compact do not.
size_t InputRouter::listenerCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

// Live listeners of one kind, the top-most owner first.
std::vector<InputRouter::Entry*> InputRouter::orderedFor(bool touch) {
    // Position in the draw order, higher being nearer the top: owners at 2, 7 and 4 are asked as
    // 7, 4, 2. An owner absent from the order is left out.
    std::unordered_map<const Node*, size_t> rank;
    std::vector<Node*> order = drawOrder(root_, true);
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    std::vector<std::pair<size_t, Entry*>> found;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->paused || e->isTouch != touch) continue;
        auto it = rank.find(e->owner);
        if (it != rank.end()) found.emplace_back(it->second, e);
    }
    // Later-added listeners of one owner go first, as if drawn above.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Entry*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

Node* InputRouter::frontmostModal() {
    for (Entry* e : orderedFor(true))
        if (!e->dead && e->listener->isEnabled() && static_cast<TouchListener*>(e->listener.get())->isModal)
            return e->owner;
    return nullptr;
}

void InputRouter::dispatchTouch(TouchPhase phase, const Touch& touch) {
    if (!enabled_) return;
    if (phase == TouchPhase::Began && fallback_) fallback_->pointerUsed();
    // A depth, not a flag, since a handler may dispatch again; while it is above zero no entry is
    // freed.
    ++dispatching_;
    InputEvent event;
    for (Entry* e : orderedFor(true)) {
        // Tested again here because an earlier handler in this walk may have removed or disabled
        // the listener.
        if (e->dead || !e->listener->isEnabled()) continue;
        auto* l = static_cast<TouchListener*>(e->listener.get());
        Ref<Listener> keep = e->listener;
        auto& claims = e->claimedTouches;
        const bool claimed = std::find(claims.begin(), claims.end(), touch.id) != claims.end();
        if (phase == TouchPhase::Began) {
            const bool takes = l->onBegan && l->onBegan(touch, event);
            // A modal listener claims the touch even when onBegan is unset or refuses it, so
            // nothing beneath sees it. If one listener takes touch 3 without swallowing and the
            // next swallows it, both hold the claim and lower ones are never asked.
            if (takes || l->isModal) {
                claims.push_back(touch.id);
                if (l->swallowsTouches || l->isModal) event.stopPropagation();
            }
        } else if (claimed) {
            // The claim goes before the handler runs, so a nested dispatch no longer finds it.
            if (phase != TouchPhase::Moved) claims.erase(std::find(claims.begin(), claims.end(), touch.id));
            auto& handler = phase == TouchPhase::Moved   ? l->onMoved
                            : phase == TouchPhase::Ended ? l->onEnded
                                                         : l->onCancelled;
            if (handler) handler(touch, event);
            if (l->swallowsTouches || l->isModal) event.stopPropagation();
        }
        if (event.isStopped()) break;
    }
    --dispatching_;
    compact();
}

void InputRouter::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    ++dispatching_;
    InputEvent event;
    for (Entry* e : orderedFor(false)) {
        if (e->dead || !e->listener->isEnabled()) continue;
        auto* l = static_cast<KeyListener*>(e->listener.get());
        Ref<Listener> keep = e->listener;
        auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(key, event);
        if (event.isStopped()) break;
    }
    // Running a handler does not use up a key; only stopping the event keeps it from the fallback.
    if (!event.isStopped() && fallback_) fallback_->keyUnused(key, pressed);
    --dispatching_;
    compact();
}

bool InputRouter::dispatchHover(std::optional<Vec2> point) {
    // Also while off: what was lit must go out.
    const bool live = enabled_ && point.has_value();
    ++dispatching_;
    bool lit = false;
    bool behindModal = false;
    // No early exit: listeners below the lit one, or behind a modal, must still be called with
    // null to go dark.
    for (Entry* e : orderedFor(true)) {
        auto* l = static_cast<TouchListener*>(e->listener.get());
        if (e->dead) continue;
        Ref<Listener> keep = e->listener;
        const bool asks = live && !lit && !behindModal && l->isEnabled();
        if (l->onHover && l->onHover(asks ? &*point : nullptr) && asks) lit = true;
        // Set after the modal's own call, so the modal itself can still light up.
        if (l->isModal && l->isEnabled()) behindModal = true;
    }
    --dispatching_;
    compact();
    return lit;
}

bool InputRouter::dispatchWheel(Vec2 point, float amount) {
    if (!enabled_) return false;
    if (fallback_) fallback_->pointerUsed();
    ++dispatching_;
    bool used = false;
    for (Entry* e : orderedFor(true)) {
        auto* l = static_cast<TouchListener*>(e->listener.get());
        if (e->dead || !l->isEnabled()) continue;
        Ref<Listener> keep = e->listener;
        if (l->onWheel && (used = l->onWheel(point, amount))) break;
        // A modal ends the walk even when it scrolled nothing, and the result is then false.
        if (l->isModal) break;
    }
    --dispatching_;
    compact();
    return used;
}

void InputRouter::compact() {
    if (dispatching_ > 0) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                   entries_.end());
}

}  // namespace eng
