// The gameplay frame on the largest scrolling grid: per-frame update,
// timers, actions and physics with 100 falling bubbles and a group popping;
// and one update of the aim line.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/level_probe.h"
#include "bench/falling_bubbles.h"
#include "engine/backend/headless_runner.h"
#include "engine/base/random.h"
#include "engine/media/shared_files.h"
#include "engine/store/shared_settings.h"
#include "game/gameplay/level_screen.h"
#include "game/screens/quillmere_app.h"

namespace {

// A level that is loaded and at rest, set up afresh for each benchmark. The shared settings and
// the app's context are filled in before launch, since the app starts from them.
struct RunningLevel {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quillmere-bench-" + std::to_string(::getpid()));
    std::unique_ptr<eng::HeadlessRunner> runner;
    QuillmereApp app;

    RunningLevel() {
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the game reads it.
        std::ofstream(dir / "big.json") << bigLevel(40);
        eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
        eng::openSharedSettings((dir / "data").string());
        eng::seedSharedRandom(1);
        app.context().cannonFeed.set({1, 2, 3});
        app.context().startLevel = 1;
        app.context().startLevelFile = (dir / "big.json").string();
        runner = std::make_unique<eng::HeadlessRunner>(eng::Size{768, 1365});
        runner->launch(app);
        // Steps through loading until the board rests, but gives up after 600 frames rather than
        // hang.
        for (int i = 0; i < 600 && (!runningLevel() || !boardIsIdle()); ++i) runner->stepFrames(1);
    }
    ~RunningLevel() {
        // The runner goes first, while the app it launched still exists, and the folder last.
        runner.reset();
        std::filesystem::remove_all(dir);
    }
};

}  // namespace

static void BM_GameplayFrameWithFallingBubbles(benchmark::State& state) {
    RunningLevel level;
    stirLevel(runningLevel());
    int frames = 0;
    for (auto _ : state) {
        level.runner->stepFrames(1);
        // Stirs again after frames 40, 80 and 120 with the clock stopped, so that only stepping is
        // timed.
        if (++frames % 40 == 0) {
            state.PauseTiming();
            stirLevel(runningLevel());
            state.ResumeTiming();
        }
    }
}
// 440 bubbles last four rounds of 100 falling: measure those frames.
BENCHMARK(BM_GameplayFrameWithFallingBubbles)->Unit(benchmark::kMicrosecond)->Iterations(150);

// Steps no frames, so the board stays as it was while the angle sweeps from 30 to 150 degree by
// degree and starts over: 121 angles a round.
static void BM_AimLineUpdate(benchmark::State& state) {
    RunningLevel level;
    LevelScreen* levelScreen = runningLevel();
    float angle = 30;
    for (auto _ : state) {
        levelScreen->aimLine.update(levelScreen, angle);
        angle = angle >= 150 ? 30 : angle + 1;
    }
}
BENCHMARK(BM_AimLineUpdate)->Unit(benchmark::kMicrosecond);
