/*
 * Drives the shared stage without a window, on virtual time, and draws it into a memory surface on
 * request. The constructor makes this object the stage's view host and starts the loop;
 * stepFrames() then advances the stage by a fixed interval. Drawing is separate from stepping:
 * renderOffscreen() paints the current frame and saveScreenshot() builds on it. The stage is
 * shared, so what is done to it through one runner acts on the same object everywhere.
 */
#include "engine/backend/headless_runner.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <SDL.h>

#include "engine/audio/shared_audio.h"
#include "engine/backend/png_file.h"
#include "engine/backend/sdl_canvas.h"
#include "engine/backend/settings_retry.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/media/texture.h"
#include "engine/stage/frame_drawer.h"

namespace eng {

HeadlessRunner::HeadlessRunner(Size screen) : screen_(screen) {
    GameClock::useVirtualTime(true);
    setSharedAudio(nullptr);  // a fresh recording player: no device, sounds remembered
    sharedStage().clearQuitRequest();
    sharedStage().setViewHost(this);
    sharedStage().setFrameSize(screen_);
    sharedStage().startLoop();
}

// The order matters: the stage shuts down while its host is still set, textures forget their
// uploads while the renderer exists, and the surface goes last because the software renderer draws
// into it.
HeadlessRunner::~HeadlessRunner() {
    sharedStage().shutdown();
    sharedStage().setViewHost(nullptr);
    if (renderer_) {
        Texture::forgetUploadsTo(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (target_) SDL_FreeSurface(target_);
}

// Surface and renderer are kept between calls and made anew only when the frame size changes.
// Uploads belong to one renderer, so they are forgotten before it is destroyed.
bool HeadlessRunner::renderOffscreen() {
    const Size frame = sharedStage().frameSize();
    const int w = int(frame.width), h = int(frame.height);
    if (!target_ || target_->w != w || target_->h != h) {
        if (renderer_) {
            Texture::forgetUploadsTo(renderer_);
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (target_) SDL_FreeSurface(target_);
        target_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
        if (!renderer_) {
            logWarning("cannot draw offscreen: %s", SDL_GetError());
            return false;
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    {
        // The canvas gathers draws into batches and counts a call only when a batch is sent, so
        // the count is read after flush().
        SdlCanvas canvas(renderer_, sharedStage().contentScale(), sharedStage().visibleSize().height, batching_);
        drawStage(canvas);
        canvas.flush();
        lastDrawCalls_ = canvas.drawCalls();
    }
    SDL_RenderPresent(renderer_);
    return true;
}

bool HeadlessRunner::saveScreenshot(const std::string& path, std::string* why) {
    // This text stands when renderOffscreen() fails; writePngFile() replaces it with its own
    // reason.
    std::string error = "there is nothing to draw into";
    if (renderOffscreen() && writePngFile(target_, path, error)) return true;
    if (why)
        *why = error;
    else
        logWarning("cannot write screenshot '%s': %s", path.c_str(), error.c_str());
    return false;
}

void HeadlessRunner::launch(AppHooks& hooks) { hooks.launched(); }

void HeadlessRunner::stepFrames(long frames) {
    for (long i = 0; i < frames; ++i) {
        // Asked before every frame, since a frame may stop the loop; the remaining turns then do
        // nothing.
        if (!sharedStage().isLoopRunning()) continue;
        sharedStage().advanceFrame(kFrameSeconds);
        retryUnsavedSettings(sharedStage().frameCount());
    }
}

void HeadlessRunner::stepSeconds(double seconds) {
    assert(std::isfinite(seconds) && seconds >= 0 && seconds <= kMaxStepSeconds && "scripts check their durations");
    if (!(seconds > 0)) return;  // NaN too
    // Rounds up to whole frames: 0.02 s is 1.2 frames, so 2 are stepped. Taking off 1e-6 keeps
    // rounding noise just above a whole number from adding a frame.
    stepFrames(static_cast<long>(std::ceil(std::min(seconds, kMaxStepSeconds) / kFrameSeconds - 1e-6)));
}

Size HeadlessRunner::openView(const std::string&) { return screen_; }

}  // namespace eng
