#include "engine/backend/desktop_runner.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/mixer_audio.h"
#include "engine/audio/shared_audio.h"
#include "engine/backend/png_file.h"
#include "engine/backend/sdl_canvas.h"
#include "engine/backend/window_renderer.h"
#include "engine/base/log.h"
#include "engine/media/texture.h"
#include "engine/stage/frame_drawer.h"
#include "engine/stage/stage.h"

namespace eng {
namespace {

std::string g_screenshotPath;

void saveWindowPng(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::string error;
    if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
        error = SDL_GetError();
    if (error.empty() && writePngFile(shot, path, error))
        logWarning("screenshot saved to '%s'", path.c_str());
    else
        logWarning("cannot save screenshot '%s': %s", path.c_str(), error.c_str());
    if (shot) SDL_FreeSurface(shot);
}

void drawFrame(SDL_Renderer* renderer) {
    Stage& stage = sharedStage();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    {
        SdlCanvas canvas(renderer, stage.contentScale(), stage.visibleSize().height);
        drawStage(canvas);
    }
    if (!g_screenshotPath.empty()) {
        saveWindowPng(renderer, g_screenshotPath);
        g_screenshotPath.clear();
    }
    SDL_RenderPresent(renderer);
}

Size fittedWindow(Size screen) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float aspect =
        screen.width > 0 ? screen.height / screen.width : float(usable.h) / float(std::max(usable.w, 1));
    float h = usable.h * 0.9f;
    float w = h / aspect;
    if (w > usable.w * 0.9f) {
        w = usable.w * 0.9f;
        h = w * aspect;
    }
    return {std::max(w, 64.0f), std::max(h, 64.0f)};
}

class SdlWindowHost : public ViewHost {
public:
    explicit SdlWindowHost(Size screen) : screen_(screen) {}
    ~SdlWindowHost() override {
        if (renderer_) {
            sharedTextures().setUploadTarget(nullptr);
            Texture::forgetUploadsTo(renderer_);
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) SDL_DestroyWindow(window_);
    }

    Size openView(const std::string& title) override {
        Size win = fittedWindow(screen_);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(win.width),
                                   int(win.height), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            logWarning("cannot open a window: %s", SDL_GetError());
            return win;
        }
        renderer_ = createWindowRenderer(window_);
        if (!renderer_) {
            logWarning("cannot create a renderer: %s", SDL_GetError());
            return win;
        }
        // The logical size keeps the picture letterboxed on any window shape
        // and hands mouse positions back in logical pixels.
        SDL_RenderSetLogicalSize(renderer_, int(win.width), int(win.height));
        // Textures are decoded and uploaded as they load, not on first draw.
        sharedTextures().setUploadTarget(renderer_);
        return win;
    }

    SDL_Renderer* renderer() const { return renderer_; }

private:
    Size screen_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

void handleEvent(const SDL_Event& e, AppHooks& hooks, const DesktopConfig& config, bool& mouseDown) {
    Stage& stage = sharedStage();
    switch (e.type) {
        case SDL_QUIT: stage.requestQuit(); break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouseDown = true;
                stage.queueTouch(TouchPhase::Began, stage.pixelToWorld({float(e.button.x), float(e.button.y)}));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown)
                stage.queueTouch(TouchPhase::Moved, stage.pixelToWorld({float(e.motion.x), float(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
                mouseDown = false;
                stage.queueTouch(TouchPhase::Ended, stage.pixelToWorld({float(e.button.x), float(e.button.y)}));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_F12) {
                if (e.type == SDL_KEYUP)
                    requestScreenshot(config.screenshotPrefix + "-" + std::to_string(stage.frameCount()) + ".png");
                break;
            }
            KeyCode code = (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) ? KeyCode::Back
                           : (k == SDLK_RETURN)                                           ? KeyCode::Enter
                           : (k == SDLK_SPACE)                                            ? KeyCode::Space
                                                                                          : KeyCode::Other;
            stage.queueKey(code, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (stage.isLoopRunning()) hooks.enteredBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (!stage.isLoopRunning()) hooks.enteredForeground();
                    break;
                default: break;
            }
            break;
        default: break;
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

void requestScreenshot(const std::string& path) { g_screenshotPath = path; }

int runDesktop(AppHooks& hooks, const DesktopConfig& config) {
    sharedStage().clearQuitRequest();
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
    int status = 0;
    setSharedAudio(std::make_unique<MixerAudio>());
    {
        SdlWindowHost host(config.screen);
        Stage& stage = sharedStage();
        stage.setViewHost(&host);
        hooks.launched();
        if (!host.renderer()) status = 1;
        bool mouseDown = false;
        long frames = 0;
        Uint64 next = SDL_GetPerformanceCounter();
        const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
        while (status == 0 && !stage.quitRequested()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) handleEvent(e, hooks, config, mouseDown);
            if (stage.quitRequested()) break;
            if (stage.isLoopRunning()) {
                stage.advanceFrame(float(stage.frameInterval()));
                drawFrame(host.renderer());
                if (config.maxFrames > 0 && ++frames >= config.maxFrames) break;
            }
            next += Uint64(stage.frameInterval() * ticksPerSecond);
            Uint64 now = SDL_GetPerformanceCounter();
            if (next > now)
                SDL_Delay(Uint32((next - now) * 1000 / ticksPerSecond));
            else
                next = now;  // running late: do not try to catch up
        }
        stage.shutdown();
        stage.setViewHost(nullptr);
    }
    setSharedAudio(nullptr);
    SDL_Quit();
    return status;
}

}  // namespace eng
