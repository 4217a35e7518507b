/*
 * Drives one level through the script runner and records each step as a line of script text. Taps,
 * shots and state requests become commands run one at a time, while waiting steps the runner frame
 * by frame and only counts the frames. That count is shared state: it is written out as a single
 * line before the next command, so the recorded lines keep the order in which things happened.
 * Colours fed to the cannon are tracked separately, in two steps: offered before a shot, recorded
 * after it.
 */
#include "tools/bot/game_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/level_probe.h"
#include "app/script_runner.h"
#include "engine/base/random.h"
#include "engine/media/shared_files.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "game/gameplay/level_screen.h"

namespace bot {

namespace {

// Long enough for the preload and the fade into the level.
constexpr long kStartFrames = 600;

ScriptCommand command(ScriptCommand::Kind kind, eng::Vec2 point = {}, long frames = 0) {
    ScriptCommand c{kind, 0, point, frames, 0, {}};
    return c;
}

}  // namespace

// Nine significant digits are enough to bring any float back unchanged: 0.1f is written as
// 0.100000001 and reads back as the same value.
std::string scriptNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

GameSession::GameSession(const SessionSetup& setup) {
    // The same steps, in the same order, as the quillmere program's start.
    eng::setSharedResourceRoot(setup.resourceRoot);
    eng::openSharedSettings(setup.dataDir);
    eng::seedSharedRandom(setup.seed);
    app_.context().cannonFeed.set(setup.firstCannon);
    // The history begins with the starting colours, so later feeds are appended after them.
    cannon_ = setup.firstCannon;
    app_.context().startLevel = setup.level;
    if (!setup.levelFile.empty()) app_.context().startLevelFile = std::filesystem::absolute(setup.levelFile).string();
    runner_ = std::make_unique<eng::HeadlessRunner>(eng::Size{768, 1365});
    runner_->launch(app_);
    waitWhile([] { return !runningLevel() || eng::sharedStage().isInTransition(); }, kStartFrames);
    // With no level running after the wait, started_ stays false and no settle is recorded.
    if (!runningLevel()) return;
    run(command(ScriptCommand::Kind::Settle), "settle");
    started_ = true;
}

GameSession::~GameSession() { runner_.reset(); }

LevelScreen* GameSession::level() const { return runningLevel(); }

void GameSession::run(const ScriptCommand& c, const std::string& line) {
    // Frames already stepped come before this command, so their line must be written first.
    flushFrames();
    std::ostringstream ignored;
    runScript(*runner_, app_.context(), {c}, ignored);
    lines_.push_back(line);
}

void GameSession::stepFrame() {
    runner_->stepFrames(1);
    ++pendingFrames_;
}

void GameSession::flushFrames() {
    // Without this check, back-to-back commands would put "frames 0" lines between them.
    if (pendingFrames_ == 0) return;
    lines_.push_back("frames " + std::to_string(pendingFrames_));
    pendingFrames_ = 0;
}

void GameSession::shoot(float x, float y) {
    LevelScreen* levelScreen = level();
    if (!levelScreen) return;
    // Callers give layer coordinates, but the script line and the command both hold world ones.
    const eng::Vec2 world = levelScreen->toWorldSpace({x, y});
    const std::string sx = scriptNumber(world.x), sy = scriptNumber(world.y);
    // What the script parser reads back is what is played here.
    const eng::Vec2 at{std::strtof(sx.c_str(), nullptr), std::strtof(sy.c_str(), nullptr)};
    run(command(ScriptCommand::Kind::Shoot, at), "shoot " + sx + " " + sy);
}

void GameSession::tap(float x, float y) {
    LevelScreen* levelScreen = level();
    if (!levelScreen) return;
    const eng::Vec2 world = levelScreen->toWorldSpace({x, y});
    const std::string sx = scriptNumber(world.x), sy = scriptNumber(world.y);
    const eng::Vec2 at{std::strtof(sx.c_str(), nullptr), std::strtof(sy.c_str(), nullptr)};
    run(command(ScriptCommand::Kind::Tap, at), "tap " + sx + " " + sy);
    run(command(ScriptCommand::Kind::Settle), "settle");
}

std::string GameSession::state() {
    flushFrames();
    std::ostringstream out;
    // Bypasses run(), which discards the output that is wanted here.
    runScript(*runner_, app_.context(), {command(ScriptCommand::Kind::State)}, out);
    lines_.push_back("state");
    std::string line = out.str();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

bool GameSession::screenshot(const std::string& path) {
    // Adds no line for the picture itself, but splits the count: 3 frames before it and 2 after
    // are recorded as two lines.
    flushFrames();
    return runner_->saveScreenshot(path);
}

void GameSession::feedCannon(int colour) {
    app_.context().cannonFeed.set({colour});
    pendingFeed_ = colour;
}

void GameSession::confirmFeed(bool used) {
    // Colour 0 is valid, so -1 marks no pending feed; an unused colour is dropped from the
    // history.
    if (used && pendingFeed_ >= 0) cannon_.push_back(pendingFeed_);
    pendingFeed_ = -1;
}

}  // namespace bot
