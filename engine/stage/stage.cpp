/*
 * Holds the running scene, the outgoing one while a transition lasts, and a pending one that waits
 * for its step in advanceFrame. Input is queued at any time but delivered at the start of a frame.
 * A change of frame size or design recomputes the visible world, which pixelToWorld then reads.
 */
#include "engine/stage/stage.h"

#include <algorithm>
#include <cassert>

#include "engine/action/action_runner.h"
#include "engine/base/clock.h"
#include "engine/input/event_dispatcher.h"
#include "engine/media/media_caches.h"
#include "engine/media/texture.h"
#include "engine/physics/physics_world.h"
#include "engine/timer/scheduler.h"

namespace eng {

Stage& sharedStage() {
    static Stage stage;
    return stage;
}

// --- View and resolution ----------------------------------------------------

void Stage::openView(const std::string& title) {
    if (viewOpen_) return;
    // Without a host the view still counts as open and keeps the frame size set earlier.
    if (host_) setFrameSize(host_->openView(title));
    viewOpen_ = true;
}

void Stage::setFrameSize(Size pixels) {
    frameSize_ = pixels;
    setDesignResolution(design_);
}

void Stage::setDesignResolution(Size design) {
    design_ = design;
    const Size fitted = designResolution();
    // The width is kept and the height follows the frame: a design 800 wide in a frame of 1600 by
    // 900 shows 800 by 450. A frame without width would divide by zero, so the design size stands
    // in.
    setVisibleWorldSize(frameSize_.width > 0 ? Size{fitted.width, fitted.width * frameSize_.height / frameSize_.width}
                                             : fitted);
}

float Stage::contentScale() const {
    const Size fitted = designResolution();
    return fitted.width > 0 ? frameSize_.width / fitted.width : 1;
}

Vec2 Stage::pixelToWorld(Vec2 pixel) const {
    float s = contentScale();
    // The y axis turns over: at scale 2 with 450 units visible, pixel (100, 200) becomes (50,
    // 350).
    return {pixel.x / s, visibleWorldSize().height - pixel.y / s};
}

// --- Frame loop -------------------------------------------------------------

void Stage::advanceFrame(float seconds) {
    ++frames_;
    // Textures loaded in this frame are uploaded at the size they are drawn.
    sharedTextures().setDrawScale(contentScale());
    GameClock::advance(seconds);
    dispatchInput();
    sharedActions().update(seconds);
    sharedTimers().update(seconds);
    stepPhysics(seconds);
    advanceSceneChange(seconds);
    // Draining comes before dropUnused, because nodes of the scene just left may hold textures
    // until they are destroyed.
    ReleaseQueue::drain();
    if (sceneLeft_) {
        sceneLeft_ = false;
        sharedTextures().dropUnused();
    }
}

void Stage::stepPhysics(float seconds) {
    if (PhysicsWorld* world = physicsWorldOf(running_.get())) world->step(seconds);
    if (PhysicsWorld* world = physicsWorldOf(outgoing_.get())) world->step(seconds);
}

void Stage::dispatchInput() {
    while (!input_.empty()) {
        // Copied and popped before dispatch: a handler may queue more input, which this loop still
        // delivers in the same frame.
        QueuedInput in = input_.front();
        input_.pop_front();
        if (in.isTouch)
            sharedInput().dispatchTouch(in.phase, in.touch);
        else
            sharedInput().dispatchKey(in.key, in.pressed);
    }
}

void Stage::queueTouch(TouchPhase phase, Vec2 worldPoint, int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
    Touch touch;
    if (phase == TouchPhase::Began) {
        // A second start with the same id replaces the first, so an id is listed once.
        if (it != touches_.end()) touches_.erase(it);
        touch = {id, worldPoint, worldPoint, worldPoint};
        touches_.push_back(touch);
    } else {
        if (it == touches_.end()) return;  // a move or end without a start
        it->previousLocation = it->location;
        it->location = worldPoint;
        // The queued copy keeps its own positions, so two moves in one frame each report their own
        // step, and erasing the finger below does not touch it.
        touch = *it;
        if (phase != TouchPhase::Moved) touches_.erase(it);
    }
    input_.push_back({true, phase, touch, KeyCode::Other, false});
}

void Stage::queueKey(KeyCode key, bool pressed) { input_.push_back({false, TouchPhase::Began, {}, key, pressed}); }

// --- Scenes -----------------------------------------------------------------

void Stage::runScene(Scene* scene) {
    assert(!running_ && "runScene starts the first scene; use replaceScene after");
    running_ = scene;
    sharedInput().setRoot(scene);
    scene->onEnter();
}

void Stage::replaceScene(Scene* scene, Transition transition) {
    // A second request before the change happens overwrites the first, whose scene then never
    // enters.
    pending_ = scene;
    pendingTransition_ = transition;
}

void Stage::advanceSceneChange(float seconds) {
    if (outgoing_) {
        transitionElapsed_ += seconds;
        // The small allowance absorbs rounding in the summed frame times, which could otherwise
        // cost one more frame.
        if (transitionElapsed_ + 1e-7 >= transition_.seconds) finishTransition();
    }
    if (pending_) {
        if (outgoing_) finishTransition();  // a new change cuts the running one short
        beginChange();
    }
}

void Stage::beginChange() {
    Ref<Scene> next = pending_;
    // Emptied before any hook runs, so a replaceScene called from onExit or onEnter survives and
    // is taken up in the next frame.
    pending_ = {};
    transition_ = pendingTransition_;
    Ref<Scene> old = running_;
    running_ = next;
    sharedInput().setRoot(next.get());
    // In a cut the old scene exits before the new one enters. In a timed transition the new one
    // enters at once and the old one exits in finishTransition, which also turns input back on.
    if (transition_.kind == TransitionKind::Cut || transition_.seconds <= 0 || !old) {
        if (old) {
            old->onExit();
            old->cleanup();
            sceneLeft_ = true;
        }
        next->onEnter();
        return;
    }
    outgoing_ = old;
    transitionElapsed_ = 0;
    sharedInput().setEnabled(false);
    next->onEnter();
}

void Stage::finishTransition() {
    // The local reference keeps the scene alive through its hooks, while outgoing_ is already
    // empty, so they see no transition.
    Ref<Scene> old = outgoing_;
    outgoing_ = {};
    old->onExit();
    old->cleanup();
    sceneLeft_ = true;
    sharedInput().setEnabled(true);
}

TransitionState Stage::transitionState() const {
    if (!outgoing_) return {TransitionKind::Cut, nullptr, running_.get(), 1};
    float p = transition_.seconds > 0 ? transitionElapsed_ / transition_.seconds : 1;
    return {transition_.kind, outgoing_.get(), running_.get(), std::min(1.0f, p)};
}

void Stage::shutdown() {
    // Dropped first, so a scene still waiting never enters.
    pending_ = {};
    if (outgoing_) finishTransition();
    if (running_) {
        running_->onExit();
        running_->cleanup();
        running_ = {};
    }
    sharedInput().setRoot(nullptr);
    sharedActions().clear();
    clearMediaCaches();
    ReleaseQueue::drain();
    input_.clear();
    touches_.clear();
    viewOpen_ = false;
    design_ = {};
    // With the design forgotten, one unit is one pixel again; the frame size itself is kept.
    setVisibleWorldSize(frameSize_);
    loopRunning_ = true;
    frames_ = 0;
}

}  // namespace eng
