#include "engine/backend/desktop_runner.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/backend/browser_packs.h"
#include "engine/backend/browser_page.h"
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/mixer_audio.h"
#include "engine/audio/shared_audio.h"
#include "engine/backend/game_pads.h"
#include "engine/backend/input_map.h"
#include "engine/backend/screenshot_place.h"
#include "engine/backend/settings_retry.h"
#include "engine/backend/window_host.h"
#include "engine/backend/window_painter.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/media/texture.h"
#include "engine/stage/frame_pacer.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"

namespace eng {
namespace {

// How long the loop sleeps at most while the game is in the background; only
// events wake it with work to do.
constexpr double kBackgroundWaitSeconds = 0.25;
// Design units the wheel scrolls a view by for each notch.
constexpr float kWheelNotch = 120.0f;
// Steps between looks at what lies under a pointer that stands still.
constexpr long kStepsBetweenHoverLooks = 6;

// A line on stderr every so often with what the loop did since the last one,
// for measuring a window from outside.
class LoopReport {
public:
    LoopReport(double everySeconds, double ticksPerSecond)
        : every_(everySeconds), ticksPerSecond_(ticksPerSecond), since_(SDL_GetPerformanceCounter()) {}

    void maybeWrite(const DesktopStats& stats, Uint64 now) {
        const double seconds = double(now - since_) / ticksPerSecond_;
        if (seconds < every_) return;
        std::fprintf(stderr, "frames: %.2f s, %ld steps, %ld presents, %ld turns, %ld whole, %ld kpx drawn\n", seconds,
                     stats.steps - last_.steps, stats.presents - last_.presents, stats.turns - last_.turns,
                     stats.wholePresents - last_.wholePresents, (stats.drawnPixels - last_.drawnPixels) / 1000);
        std::fflush(stderr);
        last_ = stats;
        since_ = now;
    }

private:
    double every_;
    double ticksPerSecond_;
    Uint64 since_;
    DesktopStats last_;
};

// What the loop keeps between events.
struct LoopState {
    bool mouseDown = false;
    // The window's picture may be gone (exposed, resized, shown again).
    bool repaint = true;
    GamePads* pads = nullptr;
    // The window's size changed, or may have.
    bool resized = false;
    bool fullscreenAsked = false;
    // In the background because the window lost focus: sound paused, veil shown.
    bool veiled = false;
    // Where the pointer is, in the world, while it is over the window.
    std::optional<Vec2> pointer;
    bool hoverStale = false;       // the pointer moved, or what is under it may have
    bool swallowEnterUp = false;   // an Alt+Enter's Enter, not the game's
    bool screenshotAsked = false;  // F12 let go
    long stepsSinceHover = 0;
    // Back from the background: the time away is not caught up.
    bool resumed = false;
};

void enterBackground(AppHooks& hooks, LoopState& loop) {
    if (!sharedStage().isLoopRunning()) return;
    hooks.enteredBackground();
    // The game's hook stops its frames; the window stops what it hears.
    Mix_PauseMusic();
    Mix_Pause(-1);
    loop.veiled = true;
    loop.hoverStale = true;
}

void enterForeground(AppHooks& hooks, LoopState& loop) {
    loop.repaint = true;
    if (sharedStage().isLoopRunning()) return;
    hooks.enteredForeground();
    loop.resumed = true;
    if (loop.veiled) {
        Mix_ResumeMusic();
        Mix_Resume(-1);
    }
    loop.veiled = false;
    loop.hoverStale = true;
}

void handleEvent(const SDL_Event& e, AppHooks& hooks, LoopState& loop) {
    Stage& stage = sharedStage();
#ifdef __EMSCRIPTEN__
    if (handleBrowserEvent(e)) return;
#endif
    switch (e.type) {
        case SDL_QUIT: stage.requestQuit(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                loop.mouseDown = true;
                stage.queueTouch(TouchPhase::Began, stage.pixelToWorld({float(e.button.x), float(e.button.y)}));
            }
            break;
        case SDL_MOUSEMOTION: {
            const Vec2 at = stage.pixelToWorld({float(e.motion.x), float(e.motion.y)});
            if (loop.mouseDown) stage.queueTouch(TouchPhase::Moved, at);
            // A finger on a touch screen moves SDL's mouse too, but hovers over nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                loop.pointer.reset();
            else
                loop.pointer = at;
            loop.hoverStale = true;
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (!loop.pointer || loop.veiled) break;
            float notches = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // Away from the player shows what is above, as a finger dragging down would.
            if (notches != 0) sharedInput().dispatchWheel(*loop.pointer, notches * kWheelNotch);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && loop.mouseDown) {
                loop.mouseDown = false;
                stage.queueTouch(TouchPhase::Ended, stage.pixelToWorld({float(e.button.x), float(e.button.y)}));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            if (kGameOwnsFullscreen && (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                if (e.type == SDL_KEYDOWN) loop.fullscreenAsked = true;
                loop.swallowEnterUp = k == SDLK_RETURN && e.type == SDL_KEYDOWN;
                break;
            }
            if (k == SDLK_RETURN && e.type == SDL_KEYUP && loop.swallowEnterUp) {
                loop.swallowEnterUp = false;
                break;
            }
            if (k == SDLK_F12) {
                if (e.type == SDL_KEYUP) loop.screenshotAsked = true;
                break;
            }
            stage.queueKey(keyForKeyboard(k, e.key.keysym.mod), e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: enterBackground(hooks, loop); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: enterForeground(hooks, loop); break;
                case SDL_WINDOWEVENT_LEAVE:
                    loop.pointer.reset();
                    loop.hoverStale = true;
                    break;
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    loop.resized = true;
                    loop.repaint = true;
                    break;
#ifdef __EMSCRIPTEN__
                // The page's tab shown again (its hiding is watched as it comes: see watchHidden).
                case SDL_WINDOWEVENT_SHOWN: enterForeground(hooks, loop); break;
#else
                case SDL_WINDOWEVENT_SHOWN:
#endif
                case SDL_WINDOWEVENT_EXPOSED: loop.repaint = true; break;
                default: break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: loop.repaint = true; break;
        default:
            if (loop.pads) loop.pads->handle(e);
            break;
    }
}

// SDL's drivers that show nothing; with no display SDL falls back to them.
bool isStandInDriver(const char* name) {
    std::string lower = name ? name : "";
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower == "offscreen" || lower == "dummy" || lower == "evdev";
}

// Runs `probe` with stderr shut: a video driver that finds no display may
// print its own complaint (libwayland does), and the caller says it better.
template <class Probe>
auto withStderrShut(Probe probe) {
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && sink >= 0) ::dup2(sink, STDERR_FILENO);
    auto result = probe();
    std::fflush(stderr);
    if (saved >= 0) {
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
    }
    if (sink >= 0) ::close(sink);
    return result;
}

}  // namespace

std::optional<std::string> missingDisplay() {
    if (withStderrShut([] { return SDL_InitSubSystem(SDL_INIT_VIDEO); }) != 0) return std::string(SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!isStandInDriver(driver) || (asked && *asked)) return std::nullopt;
    const std::string missing = std::string("SDL found only its '") + (driver ? driver : "") + "' driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return missing;
}

namespace {

// One run of the window: what the loop keeps from turn to turn. The desktop
// turns it in a loop of its own and sleeps between turns; the browser calls
// one turn for each of its animation frames and never sleeps.
class WindowLoop {
public:
    WindowLoop(AppHooks& hooks, const DesktopConfig& config, bool fullscreen, DrawingPath path)
        : hooks_(hooks),
          config_(config),
          host_(config.screen, fullscreen, config.iconFile, path),
          stage_(sharedStage()),
          ticksPerSecond_(double(SDL_GetPerformanceFrequency())),
          pacer_(stage_.frameInterval()) {
        stage_.setViewHost(&host_);
        hooks_.launched();
        if (!host_.renderer()) status_ = 1;
        painter_ = std::make_unique<WindowPainter>(host_.renderer(), config.wholeRedraws, config.noteFont);
        stats_ = config.stats ? config.stats : &ownStats_;
        *stats_ = {};
        report_.emplace(config.reportEverySeconds, ticksPerSecond_);
        pads_.emplace([this](KeyCode key, bool pressed) { stage_.queueKey(key, pressed); });
        now_ = config.clock ? config.clock : [this] { return secondsSinceStart(); };
        loop_.pads = &*pads_;
#ifdef __EMSCRIPTEN__
        // A hidden tab gets no more animation frames: the sound and the
        // game stop as the tab hides, not when it shows again.
        SDL_AddEventWatch(&WindowLoop::watchHidden, this);
        watchCancelledTouches();
#endif
        // The scale the textures held were uploaded at (at most 1: never more
        // pixels than the file has).
        uploadedAt_ = std::min(stage_.contentScale(), 1.0f);
        done_ = status_ != 0;
    }

    int status() const { return status_; }
    bool done() const { return done_; }

    // Answers the events waiting, takes the steps due and draws; false when
    // the loop is to end.
    bool turn() {
        if (done_) return false;
        DesktopStats& stats = *stats_;
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleEvent(e, hooks_, loop_);
        if (quitAsked()) return end();
        if (loop_.resumed) paced_ = false;
        loop_.resumed = false;
        if (loop_.fullscreenAsked) host_.requestFullscreen(!host_.isFullscreen());
        loop_.fullscreenAsked = false;
        if (host_.applyFullscreenRequest()) loop_.resized = loop_.repaint = true;
        if (loop_.resized && host_.refit()) {
            loop_.hoverStale = true;
            const float scale = std::min(stage_.contentScale(), 1.0f);
            if (scale > uploadedAt_ * 1.01f) {
                // Uploads made smaller would look soft now: decode them again at the new size.
                painter_->forget();
                sharedTextures().setDrawScale(stage_.contentScale());
                sharedTextures().uploadAgain();
                uploadedAt_ = scale;
            }
        }
        loop_.resized = false;
        if (loop_.screenshotAsked) askForScreenshot();
        ++stats.turns;
#ifdef __EMSCRIPTEN__
        const long stepsBefore = stats.steps, wholeBefore = stats.wholePresents, drawnBefore = stats.drawnPixels;
#endif
        turnBegan_ = SDL_GetPerformanceCounter();
        turnTime_ = now_();
        if (stage_.isLoopRunning()) {
            if (!paced_ || pacer_.stepSeconds() != stage_.frameInterval()) {
                pacer_ = FramePacer(stage_.frameInterval());
                pacer_.restart(turnTime_);
                paced_ = true;
            }
            const long letGoBefore = pacer_.stepsLetGo();
            const int steps = pacer_.takeSteps(turnTime_);
            stats.stepsLetGo += pacer_.stepsLetGo() - letGoBefore;
            for (int i = 0; i < steps && !done_; ++i) {
                stage_.advanceFrame(float(stage_.frameInterval()));
                retryUnsavedSettings(stage_.frameCount());
                ++stats.steps;
                done_ = quitAsked() || (config_.maxFrames > 0 && stats.steps >= config_.maxFrames);
            }
            // A screen may have come or gone under a still pointer; a
            // look a few times a second finds it.
            loop_.stepsSinceHover += steps;
            if (loop_.pointer && loop_.stepsSinceHover >= kStepsBetweenHoverLooks) loop_.hoverStale = true;
            stats.mostStepsInATurn = std::max(stats.mostStepsInATurn, steps);
        } else {
            paced_ = false;  // time in the background is not caught up
        }
        if (loop_.hoverStale) {
            // Nothing lights up behind the veil.
            const bool overButton = sharedInput().dispatchHover(loop_.veiled ? std::nullopt : loop_.pointer);
            host_.showHand(overButton);
            loop_.hoverStale = false;
            loop_.stepsSinceHover = 0;
        }
        const double noteTime = secondsSinceStart();
        const bool presented = painter_->paint(loop_.repaint, loop_.veiled, noteTime, stats);
        if (presented) {
            ++stats.presents;
            stats.lastPresentStep = stats.steps;
        }
        loop_.repaint = false;
        stats.note = painter_->note().showing(noteTime);
        if (config_.reportEverySeconds > 0) report_->maybeWrite(stats, turnBegan_);
#ifdef __EMSCRIPTEN__
        noteBrowserTurn({int(stats.steps - stepsBefore), loop_.veiled, loop_.pointer.has_value(), presented,
                         stats.wholePresents > wholeBefore, stats.drawnPixels - drawnBefore});
#endif
        if (done_ || quitAsked()) return end();
        return true;
    }

    // Sleeps until the next step falls due or an event comes.
    void wait() {
        const double took = double(SDL_GetPerformanceCounter() - turnBegan_) / ticksPerSecond_;
        const double wait = stage_.isLoopRunning() ? pacer_.nextStepAt() - turnTime_ - took : kBackgroundWaitSeconds;
        SDL_Event e;
        if (wait > 0 && SDL_WaitEventTimeout(&e, int(std::ceil(wait * 1000)))) handleEvent(e, hooks_, loop_);
    }

    // Lets go of the picture and shuts the stage down, before the window goes.
    void finish() {
        painter_->forget();
        painter_->note().forget();
        stage_.shutdown();
        stage_.setViewHost(nullptr);
    }

#ifdef __EMSCRIPTEN__
    // An SDL event watch: runs as the event is sent, in the page's handler.
    static int watchHidden(void* self, SDL_Event* e) {
        auto* loop = static_cast<WindowLoop*>(self);
        if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN)
            enterBackground(loop->hooks_, loop->loop_);
        return 1;
    }
#endif

private:
    double secondsSinceStart() const { return double(SDL_GetPerformanceCounter() - origin_) / ticksPerSecond_; }

    // F12: the next frame goes to a new file, and a note says where.
    void askForScreenshot() {
        loop_.screenshotAsked = false;
        const std::string folder = picturesFolder(config_.screenshotFolder);
        requestScreenshot(freeScreenshotPath(folder, config_.screenshotPrefix, std::time(nullptr)),
                          [this](const std::string& path, bool saved, const std::string& error) {
                              painter_->note().show(
                                  saved ? "Screenshot saved to\n" + path : "Screenshot not saved:\n" + error,
                                  secondsSinceStart());
                          });
    }

    // Whether the game asked to end. In the browser the page leaves through
    // its history instead, and the game goes on until the browser has left.
    bool quitAsked() {
        if (!stage_.quitRequested()) return false;
#ifdef __EMSCRIPTEN__
        stage_.clearQuitRequest();
        leaveBrowserPage();
        return false;
#else
        return true;
#endif
    }

    bool end() {
        done_ = true;
        return false;
    }

    AppHooks& hooks_;
    const DesktopConfig config_;
    SdlWindowHost host_;
    Stage& stage_;
    int status_ = 0;
    DesktopStats ownStats_;
    DesktopStats* stats_ = nullptr;
    double ticksPerSecond_;
    Uint64 origin_ = SDL_GetPerformanceCounter();
    std::function<double()> now_;
    FramePacer pacer_;
    bool paced_ = false;  // the pacer starts afresh whenever the loop starts again
    std::unique_ptr<WindowPainter> painter_;
    std::optional<LoopReport> report_;
    LoopState loop_;
    std::optional<GamePads> pads_;
    float uploadedAt_ = 1;
    bool done_ = false;
    Uint64 turnBegan_ = 0;
    double turnTime_ = 0;
};

#ifdef __EMSCRIPTEN__
// The browser's animation frame: one turn, and at the end the run's close.
void browserTurn(void* arg) {
    auto* loop = static_cast<WindowLoop*>(arg);
    if (loop->turn()) return;
    SDL_DelEventWatch(&WindowLoop::watchHidden, loop);
    emscripten_cancel_main_loop();
    loop->finish();
    delete loop;
    setSharedAudio(nullptr);
    SDL_Quit();
}
#endif

}  // namespace

int runDesktop(AppHooks& hooks, const DesktopConfig& config) {
    sharedStage().clearQuitRequest();
#ifdef __GLIBC__
    // Pictures are decoded on worker threads and freed on this one: with a
    // heap of their own each, the threads' heaps would keep those pages
    // (some 5 MiB) for the whole run. They share this one instead.
    mallopt(M_ARENA_MAX, 1);
#endif
#ifdef __EMSCRIPTEN__
    startBrowserPage();
    startBrowserPacks();
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        logWarning("cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    // A window nobody can see would run until killed.
    if (std::optional<std::string> why = missingDisplay()) {
        logWarning("no display to open a window on: %s", why->c_str());
        SDL_Quit();
        return 1;
    }
    setSharedAudio(std::make_unique<MixerAudio>());
    const bool fullscreen =
        kGameOwnsFullscreen && (config.fullscreen || sharedSettings().getInt(kFullscreenSetting, 0) == 1);
#ifdef __EMSCRIPTEN__
    // The page owns the loop: the run outlives this call, and main never
    // returns (the browser keeps calling the turns).
    auto* loop = new WindowLoop(hooks, config, fullscreen, config.drawingPath);
    emscripten_set_main_loop_arg(browserTurn, loop, 0, 1);
    return loop->status();
#else
    int status = 0;
    {
        WindowLoop loop(hooks, config, fullscreen, config.drawingPath);
        status = loop.status();
        while (loop.turn()) loop.wait();
        loop.finish();
    }
    setSharedAudio(nullptr);
    SDL_Quit();
    return status;
#endif
}

}  // namespace eng
