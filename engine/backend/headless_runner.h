#pragma once
// The headless form: no window and no audio device; every frame is exactly
// 1/60 s of a virtual clock, and input is injected by the caller (tests and
// scripts). Everything else runs as on the desktop.

#include <string>

#include "engine/backend/app_hooks.h"
#include "engine/backend/sdl_canvas.h"
#include "engine/base/geometry.h"
#include "engine/stage/stage.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng {

class HeadlessRunner : public ViewHost {
public:
    static constexpr float kFrameSeconds = 1.0f / 60;

    // The screen whose aspect sets the visible area, in pixels.
    explicit HeadlessRunner(Size screen);
    ~HeadlessRunner() override;
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs the start-up hook.
    void launch(AppHooks& hooks);
    void stepFrames(long frames);
    // Whole frames until at least this much virtual time has passed, from 0
    // to kMaxStepSeconds.
    void stepSeconds(double seconds);
    static constexpr double kMaxStepSeconds = 24 * 60 * 60;

    void touchDown(Vec2 world) { sharedStage().queueTouch(TouchPhase::Began, world); }
    void touchMove(Vec2 world) { sharedStage().queueTouch(TouchPhase::Moved, world); }
    void touchUp(Vec2 world) { sharedStage().queueTouch(TouchPhase::Ended, world); }
    // Pressed and released, both heard in the next frame.
    void key(KeyCode key) {
        sharedStage().queueKey(key, true);
        sharedStage().queueKey(key, false);
    }
    void keyBack() { key(KeyCode::Back); }

    // Draws the current frame offscreen; false when there is no offscreen surface.
    bool renderOffscreen();
    // Draws the current frame offscreen and writes it as a PNG, whole or not
    // at all. On failure the reason goes to `why`, or out as a warning.
    bool saveScreenshot(const std::string& path, std::string* why = nullptr);
    // Draw calls of the last frame drawn offscreen.
    int lastDrawCalls() const { return lastDrawCalls_; }
    // How later frames are batched (texture pages by default); the other
    // way draws the same picture, for comparing.
    void setBatching(SdlCanvas::Batching batching) { batching_ = batching; }

    Size openView(const std::string& title) override;

private:
    Size screen_;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int lastDrawCalls_ = 0;
    SdlCanvas::Batching batching_ = SdlCanvas::Batching::Pages;
};

}  // namespace eng
