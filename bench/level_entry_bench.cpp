// The frames after the loading screen, as a player goes from the title
// through the planet page, the level page and the intro into level 1: the
// work of the longest one (stepping and drawing, not presenting), and the
// private memory of the process once in the level.
//
// Under a display (xvfb-run) it draws into a window through the renderer
// the desktop form picks; otherwise into an offscreen surface of the same
// size with SDL's software renderer. longest_step_ms is the stepping alone,
// all a frame of the headless form does.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/level_probe.h"
#include "engine/backend/headless_runner.h"
#include "engine/backend/sdl_canvas.h"
#include "engine/backend/window_renderer.h"
#include "engine/base/random.h"
#include "engine/media/shared_files.h"
#include "engine/media/texture.h"
#include "engine/stage/frame_drawer.h"
#include "engine/store/shared_settings.h"
#include "game/screens/level_intro_page.h"
#include "game/screens/level_page.h"
#include "game/screens/planet_page.h"
#include "game/screens/quillmere_app.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window the desktop form opens on a 1280 x 1024 screen.
constexpr int kWidth = 518, kHeight = 921;

// Private_Clean + Private_Dirty of this process, in MiB.
double privateMiB() {
    std::ifstream in("/proc/self/smaps_rollup");
    double total = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0)
            total += std::strtod(line.c_str() + line.find(':') + 1, nullptr);
    return total / 1024;
}

struct Surface {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* offscreen = nullptr;

    Surface() {
        const eng::DrawingPath path = std::getenv("DISPLAY") ? eng::chooseDrawingPath() : eng::DrawingPath::Software;
        if (std::getenv("DISPLAY") && SDL_Init(SDL_INIT_VIDEO) == 0)
            window = SDL_CreateWindow("level entry", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                      SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) {
            renderer = eng::createWindowRenderer(window, path);
        } else {
            offscreen = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
            renderer = SDL_CreateSoftwareRenderer(offscreen);
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        std::fprintf(stderr, "drawing %s through '%s'\n", window ? "in a window" : "offscreen", info.name);
        eng::sharedTextures().setUploadTarget(renderer);
    }
    ~Surface() {
        eng::sharedTextures().setUploadTarget(nullptr);
        eng::Texture::forgetUploadsTo(renderer);
        SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (offscreen) SDL_FreeSurface(offscreen);
    }
};

}  // namespace

static void BM_LongestFrameAfterLoadingIntoALevel(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("quillmere-bench-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::create_directories(dir);
        eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
        eng::openSharedSettings((dir / "data").string());
        eng::seedSharedRandom(1);
        QuillmereApp app;
        double longest = 0, longestStep = 0, loading = 0;
        int levelDrawCalls = 0;  // the most a frame of the level took, drawn as the window draws
        std::string longestAt;
        {
            eng::HeadlessRunner runner({float(kWidth), float(kHeight)});
            Surface surface;
            long frames = 0;
            // One frame as the window runs it; `during` is what a touch in
            // it would set off (a button building the next screen).
            auto frame = [&](bool timed, const std::function<void()>& during = {}) {
                const auto start = Clock::now();
                if (during) during();
                runner.stepFrames(1);
                const auto stepped = Clock::now();
                SDL_SetRenderDrawColor(surface.renderer, 0, 0, 0, 255);
                SDL_RenderClear(surface.renderer);
                {
                    eng::SdlCanvas canvas(surface.renderer, eng::sharedStage().contentScale(),
                                          eng::sharedStage().visibleSize().height);
                    eng::drawStage(canvas);
                    canvas.flush();
                    if (runningScreenName() == "level") levelDrawCalls = std::max(levelDrawCalls, canvas.drawCalls());
                }
                SDL_RenderFlush(surface.renderer);
                const auto drawn = Clock::now();
                const double ms = std::chrono::duration<double, std::milli>(drawn - start).count();
                SDL_RenderPresent(surface.renderer);
                ++frames;
                if (timed && ms > 8)
                    std::fprintf(stderr, "  frame %ld, %s: %.1f ms (%.1f stepping)\n", frames,
                                 runningScreenName().c_str(), ms,
                                 std::chrono::duration<double, std::milli>(stepped - start).count());
                if (timed)
                    longestStep =
                        std::max(longestStep, std::chrono::duration<double, std::milli>(stepped - start).count());
                if (!timed) {
                    loading += ms;
                } else if (ms > longest) {
                    longest = ms;
                    char split[64];
                    std::snprintf(split, sizeof split, " (%.1f ms stepping, %.1f drawing)",
                                  std::chrono::duration<double, std::milli>(stepped - start).count(),
                                  std::chrono::duration<double, std::milli>(drawn - stepped).count());
                    longestAt = runningScreenName() + ", frame " + std::to_string(frames) + split;
                }
            };
            // The loading screen: until the preload has replaced it.
            const auto launchStart = Clock::now();
            runner.launch(app);
            loading = std::chrono::duration<double, std::milli>(Clock::now() - launchStart).count();
            while (runningScreenName() == "loading" && frames < 600) frame(false);
            // The screens as their buttons change them, each given a second.
            auto visit = [&](const std::function<void()>& press, int seconds = 1) {
                frame(true, press);
                for (int i = 1; i < 60 * seconds; ++i) frame(true);
            };
            auto replace = [](std::function<eng::Scene*()> make, eng::Transition how) {
                return [make, how] { eng::sharedStage().replaceScene(make(), how); };
            };
            visit({});
            GameContext& context = app.context();
            visit(replace([&] { return PlanetPage::createScene(context); }, {eng::TransitionKind::PageTurn, 1.0f}));
            context.currentPlanet = 1;
            visit(replace([&] { return LevelPage::createScene(context); }, {eng::TransitionKind::Fade, 0.2f}));
            visit(replace([&] { return LevelIntroPage::createScene(context, 1); },
                          {eng::TransitionKind::MoveInFromLeft, 0.2f}));
            visit(
                [] {
                    if (auto* intro = dynamic_cast<LevelIntroPage*>(runningLayer())) intro->goOn();
                },
                3);
            state.counters["private_MiB_in_level"] = privateMiB();
            if (runningScreenName() != "level") state.SkipWithError("level 1 did not start");
        }
        state.counters["longest_frame_ms"] = longest;
        // What the headless form does of a frame: it steps and never draws.
        state.counters["longest_step_ms"] = longestStep;
        state.counters["loading_ms"] = loading;
        state.counters["peak_level_draw_calls"] = levelDrawCalls;
        std::fprintf(stderr, "longest frame: %.2f ms, %s\n", longest, longestAt.c_str());
        std::filesystem::remove_all(dir);
    }
}
// One walk: the first entry of each screen is what is measured.
BENCHMARK(BM_LongestFrameAfterLoadingIntoALevel)->Unit(benchmark::kMillisecond)->Iterations(1);
