// Every level's solution replay played headless in this process, as the
// quillmere program plays it: the time a level takes, planet by planet.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/level_probe.h"
#include "app/script.h"
#include "app/script_runner.h"
#include "engine/backend/headless_runner.h"
#include "engine/base/random.h"
#include "engine/media/shared_files.h"
#include "engine/store/shared_settings.h"
#include "game/cannon/cannon_feed.h"
#include "game/screens/loading_page.h"
#include "game/screens/quillmere_app.h"
#include "game/screens/result_page.h"

namespace {

// A file that cannot be opened reads as empty text.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pads the number to three digits, so level 7 with "args" ends in /solutions/level007.args.
std::string solutionPath(int level, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "/solutions/level%03d.%s", level, extension);
    return QUILLMERE_LEVEL_DIR + std::string(name);
}

// Replays one level's solution the way the program's main does; true when it is won.
bool replay(int level, const std::string& dataDir) {
    // The arguments are split at white space alone, so one of them cannot contain a space.
    std::istringstream words(readText(solutionPath(level, "args")));
    std::vector<std::string> args;
    for (std::string w; words >> w;) args.push_back(w);
    auto options = parseCommandLine(args);
    auto script = parseScript(readText(solutionPath(level, "txt")), "replay");
    // Leaves before any shared state is touched, so there is nothing to put back on this path.
    if (!std::holds_alternative<CommandLine>(options) || !std::holds_alternative<std::vector<ScriptCommand>>(script))
        return false;
    const CommandLine& cl = std::get<CommandLine>(options);
    eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
    eng::openSharedSettings(dataDir);
    if (cl.seed) eng::seedSharedRandom(*cl.seed);
    cannon_feed::set(cl.cannon);
    // Level data files carry the plain number, levelData7.json, unlike the padded names of the
    // solutions.
    LoadingPage::startLevelAfterLoading(
        cl.level, QUILLMERE_LEVEL_DIR + std::string("/levelData") + std::to_string(level) + ".json");
    QuillmereApp app;
    bool won = false;
    {
        eng::HeadlessRunner runner({768, 1365});
        runner.launch(app);
        std::ostringstream out;
        runScript(runner, std::get<std::vector<ScriptCommand>>(script), out);
        // The win is read from the printed state lines, so the script has to print one while the
        // result page is up.
        won = out.str().find("\"result\":\"won\"") != std::string::npos;
    }
    // These settings live outside the app and would outlast it, so they are emptied before the
    // next level is replayed.
    cannon_feed::set({});
    LoadingPage::startLevelAfterLoading(0, {});
    return won;
}

// Plays levels `first` to `last`, both included, on one data folder that is removed after the last
// of them. A level that is not won still counts in the time and in "levels"; compare that with
// "won" to see whether all were solved.
void replayLevels(benchmark::State& state, int first, int last) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quillmere-replay-bench-" + std::to_string(::getpid()));
    int levels = 0, won = 0;
    for (auto _ : state)
        for (int level = first; level <= last; ++level) {
            ++levels;
            won += replay(level, data.string());
        }
    std::filesystem::remove_all(data);
    state.counters["levels"] = levels;
    state.counters["won"] = won;
    // The inverted rate turns levels per second into seconds per level: 60 levels in 30 s is a
    // rate of 2, shown as 0.5.
    state.counters["s_per_level"] =
        benchmark::Counter(levels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Each planet has 60 levels: planet 1 plays 1 to 60, planet 2 plays 61 to 120, planet 6 plays 301
// to 360.
void BM_SolutionReplays(benchmark::State& state) {
    const int planet = int(state.range(0));
    replayLevels(state, (planet - 1) * 60 + 1, planet * 60);
}
BENCHMARK(BM_SolutionReplays)->DenseRange(1, 6)->Iterations(1)->Unit(benchmark::kSecond);

// The same 360 levels as the six planets together, timed as a single run.
void BM_AllSolutionReplays(benchmark::State& state) { replayLevels(state, 1, 360); }
BENCHMARK(BM_AllSolutionReplays)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
