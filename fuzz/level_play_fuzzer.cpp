// Level files played, not only read: each input starts as
// `quillmere --headless --level-file F` starts it (the real start-up and
// preload on the generated resources), then takes two shots and a swap,
// prints the state line after each, and leaves with the back key: a few
// hundred frames in all.

#include <rapidjson/document.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/level_probe.h"
#include "app/state_line.h"
#include "engine/backend/desktop_runner.h"
#include "engine/backend/headless_runner.h"
#include "engine/base/random.h"
#include "engine/media/shared_files.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "fuzz/fuzz_support.h"
#include "game/board/level_file.h"
#include "game/cannon/cannon_feed.h"
#include "game/screens/loading_page.h"
#include "game/screens/quillmere_app.h"
#include "tools/levelkit/level_check.h"

namespace {

// Warnings are counted, not judged: a hostile file is warned about.
int g_warnings = 0;
// QUILLMERE_FUZZ_LOG in the environment prints each game's warnings, screens
// and state lines.
const bool g_log = std::getenv("QUILLMERE_FUZZ_LOG") != nullptr;

constexpr const char* kLevelFile = "level.json";
constexpr const char* kDataFolder = "data";
constexpr int kStartFrames = 120;
// Frames a shot may take to settle; a board that is busy longer plays on
// into the next step.
constexpr int kShotFrames = 150;
// Frames the board must stay idle to count as settled, as the script's settle.
constexpr int kQuietFrames = 6;

// A point of the gameplay layer's upper half for each shot: straight up, then
// far left (off the side wall).
constexpr eng::Vec2 kShots[] = {{384, 900}, {60, 620}};
// The waiting bubble beside the cannon: a tap swaps it in.
constexpr eng::Vec2 kSwap{256.5f, 250};

// The reader's statics as a fresh process has them: a file that is not a
// level leaves them as they were.
void resetLevelStatics() {
    LevelFile::levelType = 0;
    LevelFile::target = 0;
    LevelFile::moves = 0;
    LevelFile::columns = 0;
    LevelFile::rows = 0;
    LevelFile::cells.clear();
}

void runFrames(eng::HeadlessRunner& runner, int most) {
    int quiet = 0;
    for (int i = 0; i < most && quiet < kQuietFrames && !eng::sharedStage().quitRequested(); ++i) {
        runner.stepFrames(1);
        quiet = boardIsIdle() ? quiet + 1 : 0;
    }
}

void tap(eng::HeadlessRunner& runner, eng::Vec2 at) {
    runner.touchDown(at);
    runner.touchUp(at);
    runner.stepFrames(1);
}

// The state line is one JSON object that names the frame and the screen.
void checkStateLine() {
    const std::string line = currentStateLine();
    if (g_log) std::fprintf(stderr, "%s\n", line.c_str());
    rapidjson::Document doc;
    doc.Parse(line.c_str(), line.size());
    fuzz::expect(!doc.HasParseError() && doc.IsObject(), "the state line is a JSON object");
    fuzz::expect(doc.HasMember("frame") && doc.HasMember("scene"), "the state line names the frame and the screen");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("level_play");
    eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
    fuzz::countWarnings(&g_warnings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::bytesOf(data, size));
    fuzz::writeFile(kLevelFile, text);
    // Every input from a fresh start: no progress, the same seed and cannon.
    fuzz::clearFolder(kDataFolder);
    eng::openSharedSettings((fuzz::root() / kDataFolder).string());
    eng::seedSharedRandom(7);
    resetLevelStatics();
    cannon_feed::set({1, 2, 3, 1});
    LoadingPage::startLevelAfterLoading(1, (fuzz::root() / kLevelFile).string());
    {
        QuillmereApp app;
        auto runner = std::make_unique<eng::HeadlessRunner>(eng::Size{768, 1365});
        runner->launch(app);
        for (int i = 0; i < kStartFrames && (!runningLevel() || eng::sharedStage().isInTransition()); ++i)
            runner->stepFrames(1);
        const std::string screen = runningScreenName();
        if (g_log) std::fprintf(stderr, "started: %s\n", screen.c_str());
        fuzz::expect(runningLevel() != nullptr || screen == "title", "the game starts the level or its main page");
        // What the level tool passes, the game plays.
        if (!levels::hasErrors(levels::checkLevelText(text)))
            fuzz::expect(runningLevel() != nullptr, "a level the checker passes starts");
        checkStateLine();
        if (runningLevel()) {
            runFrames(*runner, kShotFrames);
            tap(*runner, kShots[0]);
            runFrames(*runner, kShotFrames);
            checkStateLine();
            tap(*runner, kSwap);
            runFrames(*runner, kShotFrames);
            tap(*runner, kShots[1]);
            runFrames(*runner, kShotFrames);
            checkStateLine();
        }
        // Back out, whatever is still flying.
        runner->keyBack();
        runner->stepFrames(2);
        checkStateLine();
        if (g_log)
            std::fprintf(stderr, "left at frame %ld: %s\n", long(eng::sharedStage().frameCount()),
                         runningScreenName().c_str());
    }
    cannon_feed::set({});
    LoadingPage::startLevelAfterLoading(0, {});
    return 0;
}
