// Drawing the game's own screens offscreen at the window's size (768 x 1365),
// reached as a player reaches them: title, planet page, level page, level
// intro, a level at rest and the result page, each reporting the draw calls
// of its frame ("draw_calls", as SDL_RenderGeometry calls). Level 1 played
// by its solution reports the median and the peak draw calls of its frames,
// images from texture pages or each from its own texture as before; a level
// in play times whole frames (step and draw) with 100 bubbles falling, a
// group popping and the portals' particles running.
//
//   build/dev/bench/screen_drawing_bench
//   build/dev/bench/screen_drawing_bench --benchmark_filter=Solution

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/level_probe.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "bench/falling_bubbles.h"
#include "engine/backend/headless_runner.h"
#include "engine/base/random.h"
#include "engine/media/media_caches.h"
#include "engine/media/shared_files.h"
#include "engine/media/texture_pages.h"
#include "engine/scene/label.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/image_control.h"
#include "game/board/board_grid.h"
#include "game/board/level.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/host_bridge.h"
#include "game/screens/planet_page.h"
#include "game/screens/quillmere_app.h"

namespace {

enum class Screen { Title, Planets, Levels, Intro, LevelAtRest, Result };

eng::Node* findNode(eng::Node* root, const std::function<bool(eng::Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (eng::Node* child : root->children())
        if (eng::Node* found = findNode(child, match)) return found;
    return nullptr;
}

// The program on a data folder of its own, driven through its screens.
struct Tour {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quillmere-screen-bench-" + std::to_string(::getpid()));
    std::unique_ptr<eng::HeadlessRunner> runner;
    QuillmereApp app;

    // directLevel: start that level at once after loading, from levelFile if
    // given; the cannon takes the colours of `cannon` in turn.
    explicit Tour(int directLevel = 0, const std::string& levelFile = {}, std::vector<int> cannon = {}) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
        eng::openSharedSettings((dir / "data").string());
        eng::seedSharedRandom(2);
        setHostBridge(nullptr);
        app.context().startLevel = directLevel;
        app.context().startLevelFile = levelFile;
        app.context().cannonFeed.set(std::move(cannon));
        runner = std::make_unique<eng::HeadlessRunner>(eng::Size{768, 1365});
        runner->launch(app);
    }
    ~Tour() {
        runner.reset();
        eng::clearMediaCaches();
        std::filesystem::remove_all(dir);
    }

    // Frames, each drawn as a window would draw it, until this screen runs
    // with no scene change left (at most 20 s).
    bool waitFor(const std::string& name) {
        for (int i = 0; i < 20 * 60 && (runningScreenName() != name || eng::sharedStage().isInTransition()); ++i)
            frame();
        return runningScreenName() == name;
    }
    void frame() {
        runner->stepFrames(1);
        runner->renderOffscreen();
        peak = std::max(peak, runner->lastDrawCalls());
    }
    bool tap(eng::Node* node) {
        if (!node) return false;
        const eng::Vec2 at = node->toWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
        runner->touchDown(at);
        runner->touchUp(at);
        frame();
        return true;
    }
    bool tapButton(const std::string& image) {
        return tap(findNode(runningLayer(), [&](eng::Node* n) {
            auto* b = dynamic_cast<eng::ImageControl*>(n);
            return b && b->normalImage() == image && n->isVisible();
        }));
    }
    bool tapLabel(const std::string& text) {
        return tap(findNode(runningLayer(), [&](eng::Node* n) {
            auto* label = dynamic_cast<eng::Label*>(n);
            return label && label->string() == text;
        }));
    }
    // Up to the screen asked for, as a player goes there.
    bool reach(Screen screen) {
        if (!waitFor("title")) return false;
        if (screen == Screen::Title) return true;
        if (!tapButton("mainplay.png") || !waitFor("planetMap")) return false;
        if (screen == Screen::Planets) return true;
        if (!tapButton("res/planet_0.png") || !waitFor("levelPage")) return false;
        if (screen == Screen::Levels) return true;
        if (!tapLabel("1") || !waitFor("intro")) return false;
        if (screen == Screen::Intro) return true;
        if (!tapButton("Panel/button/play.png") || !waitFor("level")) return false;
        for (int i = 0; i < 600 && !boardIsIdle(); ++i) frame();
        if (screen == Screen::LevelAtRest) return true;
        // The last move made with the target reached.
        LevelScreen* levelScreen = runningLevel();
        levelScreen->board->level->movesLeft = 0;
        levelScreen->targetCount = levelScreen->board->level->target;
        return waitFor("result");
    }
    int peak = 0;
};

const char* const kScreenNames[] = {"Title", "PlanetPage", "LevelPage", "Intro", "LevelAtRest", "ResultPage"};

}  // namespace

static void BM_DrawScreen(benchmark::State& state) {
    const auto screen = Screen(state.range(0));
    Tour tour;
    if (!tour.reach(screen)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    // Whatever the screen still animates settles first.
    for (int i = 0; i < 120; ++i) tour.frame();
    for (auto _ : state) tour.runner->renderOffscreen();
    state.SetLabel(kScreenNames[state.range(0)]);
    state.counters["draw_calls"] = tour.runner->lastDrawCalls();
}
BENCHMARK(BM_DrawScreen)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Level 1 played to its win by its recorded solution, every frame drawn:
// the median and the most draw calls of its frames, scene changes left out.
// First argument 0 starts the level at once, as its replay does; 1 goes
// there through the title, planet, level and intro pages, as a player does,
// so that the pages also hold those screens' images. Second argument 1 draws
// from texture pages, 0 each image from its own texture with only
// consecutive draws batched (the drawing before pages, for comparing).
static void BM_DrawScreenLevelOneSolution(benchmark::State& state) {
    const std::filesystem::path solutions = QUILLMERE_LEVEL_DIR "/solutions";
    std::ifstream in(solutions / "level001.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto parsed = parseScript(text, "level001.txt");
    if (!std::holds_alternative<std::vector<ScriptCommand>>(parsed)) {
        state.SkipWithError("no solution of level 1");
        return;
    }
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    const bool throughMenus = state.range(0) == 1;
    const auto batching = state.range(1) == 1 ? eng::SdlCanvas::Batching::Pages : eng::SdlCanvas::Batching::PerTexture;
    std::vector<int> calls;
    std::string ending;
    double pageMiB = 0, imageMiB = 0;
    for (auto _ : state) {
        // As its replay runs it: --seed 2 --level 1 --cannon 1,3,3,1,3,2,1
        Tour tour(throughMenus ? 0 : 1, {}, {1, 3, 3, 1, 3, 2, 1});
        tour.runner->setBatching(batching);
        if (throughMenus && (!tour.reach(Screen::Intro) || !tour.tapButton("Panel/button/play.png"))) {
            state.SkipWithError("level 1 was not reached");
            return;
        }
        auto frame = [&] {
            tour.frame();
            if (runningLevel() && !eng::sharedStage().isInTransition()) calls.push_back(tour.runner->lastDrawCalls());
        };
        auto quiet = [&] {
            for (int i = 0, still = 0; i < 20 * 60 && still < 6; ++i) {
                still = boardIsIdle() ? still + 1 : 0;
                if (still < 6) frame();
            }
        };
        for (const ScriptCommand& c : commands) {
            using Kind = ScriptCommand::Kind;
            if (c.kind == Kind::Frames)
                for (long i = 0; i < c.frames; ++i) frame();
            if (c.kind == Kind::Settle) quiet();
            if (c.kind == Kind::Tap || c.kind == Kind::Shoot) {
                tour.runner->touchDown(c.point);
                tour.runner->touchUp(c.point);
                frame();
                if (c.kind == Kind::Shoot) quiet();
            }
        }
        ending = runningScreenName();
        pageMiB = double(eng::TexturePages::allPagePixels()) * 4 / (1 << 20);
        imageMiB = double(eng::TexturePages::allImagePixels()) * 4 / (1 << 20);
    }
    std::sort(calls.begin(), calls.end());
    state.SetLabel("ended on " + ending);
    state.counters["level_frames"] = double(calls.size());
    state.counters["median_draw_calls"] = calls.empty() ? 0 : calls[calls.size() / 2];
    state.counters["peak_draw_calls"] = calls.empty() ? 0 : calls.back();
    state.counters["page_MiB"] = pageMiB;
    state.counters["packed_image_MiB"] = imageMiB;
}
BENCHMARK(BM_DrawScreenLevelOneSolution)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"menus", "pages"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Whole frames of a level in play at the window's size: the step and the
// drawing, with 100 bubbles falling into the portals, a group popping and
// the portals' particles. Argument 1 draws from texture pages, 0 as before.
static void BM_DrawScreenLevelInPlay(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("quillmere-big-level-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << bigLevel(40);
    {
        Tour tour(1, file.string(), {1, 2, 3});
        tour.runner->setBatching(state.range(0) == 1 ? eng::SdlCanvas::Batching::Pages
                                                     : eng::SdlCanvas::Batching::PerTexture);
        for (int i = 0; i < 600 && (!runningLevel() || !boardIsIdle()); ++i) tour.frame();
        LevelScreen* levelScreen = runningLevel();
        if (!levelScreen) {
            state.SkipWithError("the level did not start");
            return;
        }
        stirLevel(levelScreen);
        tour.peak = 0;
        int frames = 0;
        for (auto _ : state) {
            tour.frame();
            if (++frames % 40 == 0) {
                state.PauseTiming();
                stirLevel(levelScreen);
                state.ResumeTiming();
            }
        }
        state.counters["peak_draw_calls"] = tour.peak;
        state.counters["draw_calls"] = tour.runner->lastDrawCalls();
    }
    std::filesystem::remove(file);
}
// 440 bubbles last four rounds of 100 falling: measure those frames.
BENCHMARK(BM_DrawScreenLevelInPlay)->ArgName("pages")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(150);
