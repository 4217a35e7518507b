#pragma once
// The stage: the running scene and how it changes, the design resolution,
// and the frame loop. One frame (advanceFrame) runs in a fixed order so that
// runs replay exactly:
//   1. queued touches and keys are dispatched;
//   2. actions advance;
//   3. per-frame updates, then interval timers, run;
//   4. the physics world of the running scene (and of the outgoing one
//      during a transition) steps; contacts are reported inside the step;
//   5. a requested scene change or a running transition advances;
//   6. nodes that lost their last reference are destroyed.
// Drawing (7) is done by whoever runs the loop, after advanceFrame.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/input/input_events.h"
#include "engine/scene/layer.h"

namespace eng {

enum class TransitionKind { Cut, Fade, MoveInFromLeft, MoveInFromRight, MoveInFromBottom, PageTurn };

struct Transition {
    TransitionKind kind = TransitionKind::Cut;
    float seconds = 0;
};

// A scene change in progress, for drawing: the outgoing scene, the incoming
// one and how far along the change is (0 to 1).
struct TransitionState {
    TransitionKind kind = TransitionKind::Cut;
    Scene* outgoing = nullptr;
    Scene* incoming = nullptr;
    float progress = 0;
};

// What the stage needs from the platform it runs on (window or headless).
class ViewHost {
public:
    virtual ~ViewHost() = default;
    // Opens the view (window) with this title; returns its size in pixels.
    virtual Size openView(const std::string& title) = 0;
    // Whether the game may put the view on the full screen and back (a
    // desktop window may; a page, a phone and the headless form do not).
    virtual bool canSwitchFullscreen() const { return false; }
    // On the full screen, or asked to go there.
    virtual bool isFullscreen() const { return false; }
    // Asks for the full screen or the window; the loop applies it before its next frame.
    virtual void requestFullscreen(bool /*on*/) {}
};

class Stage {
public:
    friend Stage& sharedStage();

    // --- View and resolution -------------------------------------------------
    void setViewHost(ViewHost* host) { host_ = host; }
    bool hasView() const { return viewOpen_; }
    void openView(const std::string& title);
    // The screen size in pixels; the visible area follows its aspect.
    void setFrameSize(Size pixels);
    Size frameSize() const { return frameSize_; }
    // The game's own coordinate space: the design width fills the view and
    // the visible height follows the view's aspect; the visible world starts
    // at the origin. Until a design is set, one unit is one pixel.
    void setDesignResolution(Size design);
    Size designResolution() const { return design_.width > 0 ? design_ : frameSize_; }
    // Size of the visible world in design units (what layers span).
    Size visibleSize() const { return visibleWorldSize(); }
    // Pixels per design unit.
    float contentScale() const;
    // A point in window pixels (y down) to world coordinates.
    Vec2 pixelToWorld(Vec2 pixel) const;
    // The view's full screen, where it has one to switch to (see ViewHost).
    bool canSwitchFullscreen() const { return host_ && host_->canSwitchFullscreen(); }
    bool isFullscreen() const { return host_ && host_->isFullscreen(); }
    void setFullscreen(bool on) {
        if (canSwitchFullscreen()) host_->requestFullscreen(on);
    }

    // --- Frame loop ----------------------------------------------------------
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    // The background and foreground hooks use these.
    void stopLoop() { loopRunning_ = false; }
    void startLoop() { loopRunning_ = true; }
    bool isLoopRunning() const { return loopRunning_; }
    void advanceFrame(float seconds);
    uint64_t frameCount() const { return frames_; }

    // --- Scenes --------------------------------------------------------------
    void runScene(Scene* scene);
    // Takes effect in step 5 of the next frame (or of this one).
    void replaceScene(Scene* scene, Transition transition = {});
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return outgoing_.get() != nullptr; }
    TransitionState transitionState() const;

    // --- Input ---------------------------------------------------------------
    void queueTouch(TouchPhase phase, Vec2 worldPoint, int id = 0);
    void queueKey(KeyCode key, bool pressed);

    // --- Quitting ------------------------------------------------------------
    // Asks whoever runs the loop to stop after this frame and end the program.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void clearQuitRequest() { quitRequested_ = false; }

    // Ends the scenes and every action, timer and listener, empties the media
    // caches, frees what is left, forgets the design resolution and closes
    // the view: the stage is as new.
    void shutdown();

private:
    struct QueuedInput {
        bool isTouch;
        TouchPhase phase;
        Touch touch;
        KeyCode key;
        bool pressed;
    };

    void dispatchInput();
    void stepPhysics(float seconds);
    void advanceSceneChange(float seconds);
    void beginChange();
    void finishTransition();

    ViewHost* host_ = nullptr;
    bool viewOpen_ = false;
    Size frameSize_;
    Size design_;
    double frameInterval_ = 1.0 / 60;
    bool loopRunning_ = true;
    bool quitRequested_ = false;
    uint64_t frames_ = 0;

    Ref<Scene> running_;
    Ref<Scene> outgoing_;
    Ref<Scene> pending_;
    Transition pendingTransition_;
    Transition transition_;
    float transitionElapsed_ = 0;
    // A scene was left this frame: the textures only it drew can go once it is destroyed.
    bool sceneLeft_ = false;

    std::deque<QueuedInput> input_;
    std::vector<Touch> touches_;  // fingers currently down
};

// The stage of the process.
Stage& sharedStage();

}  // namespace eng
