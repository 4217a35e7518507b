/*
 * Drives a real level headlessly for the tests. Rows of cell values become a small level file in a
 * scratch folder, the app launches on it, and frames are stepped until the level runs and its
 * board has settled. Shots then go in as touches in world coordinates, and the board is read back
 * as kind codes. The shared settings, resources and random generator are process-wide, so each
 * set-up points them at this fixture's folder and seeds the generator alike.
 */
#include "tests/game/gameplay/level_scenario.h"

#include <fstream>

#include "app/level_probe.h"
#include "app/script_runner.h"
#include "engine/base/random.h"
#include "engine/media/shared_files.h"
#include "engine/store/shared_settings.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"

void LevelScenario::SetUp() {
    dataDir = work_ / "data";
    eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
    eng::openSharedSettings(dataDir.string());
    eng::seedSharedRandom(7);
    runner_ = std::make_unique<eng::HeadlessRunner>(eng::Size{768, 1365});
}

// The scratch folder outlives this call, so a test may call TearDown and SetUp to replay a level
// from the same seed.
void LevelScenario::TearDown() {
    runner_.reset();
    eng::openSharedSettings((work_ / "unused").string());
}

void LevelScenario::play(int type, int moves, const std::vector<std::vector<int>>& rows, const std::vector<int>& cannon,
                         int levelNumber) {
    const int columns = type == 3 ? 15 : 11;
    std::string cells;
    // Short rows are filled with 0 up to the column count: {1, 1} in a type 1 level is written as
    // two 1s and nine 0s.
    for (const auto& row : rows)
        for (int c = 0; c < columns; ++c)
            cells += (cells.empty() ? "" : ",") + std::to_string(c < int(row.size()) ? row[size_t(c)] : 0);
    const std::filesystem::path file = work_ / "level.json";
    std::ofstream(file) << "{\"leveltype\":" << type << ",\"target\":0,\"move\":" << moves << ",\"a\":[" << cells
                        << "]}";
    app_.context().cannonFeed.set(cannon);
    app_.context().startLevel = levelNumber;
    app_.context().startLevelFile = file.string();
    runner_->launch(app_);
    // Waits out the transition as well as the loading, giving up after 600 frames.
    for (int i = 0; i < 600 && (!level() || eng::sharedStage().isInTransition()); ++i) runner_->stepFrames(1);
    ASSERT_NE(level(), nullptr) << "the level did not start";
    settle();
    // Drops the sounds of the start-up, so a test hears only what follows.
    sounds();
}

LevelScreen* LevelScenario::level() const { return runningLevel(); }

void LevelScenario::settle() { ::settle(*runner_); }

void LevelScenario::seconds(double s) { runner_->stepSeconds(s); }

void LevelScenario::shootToward(eng::Vec2 point) {
    LevelScreen* levelScreen = level();
    ASSERT_NE(levelScreen, nullptr);
    const eng::Vec2 world = levelScreen->toWorldSpace(point);
    runner_->touchDown(world);
    runner_->touchUp(world);
    runner_->stepFrames(1);
    settle();
}

void LevelScenario::shootAt(int column, int row) {
    LevelScreen* levelScreen = level();
    ASSERT_NE(levelScreen, nullptr);
    eng::Node* grid = levelScreen->board->bubbleLayer;
    // The cell centre is in the bubble layer's coordinates, while shootToward takes the level's
    // own.
    const eng::Vec2 centre =
        levelScreen->toNodeSpace(grid->toWorldSpace(levelScreen->metrics.cellCentre({row, column})));
    shootToward(centre);
}

std::vector<std::vector<int>> LevelScenario::grid() const {
    std::vector<std::vector<int>> out;
    if (!level()) return out;
    for (const auto& row : level()->board->level->bubbleMatrix) {
        out.emplace_back();
        for (const Bubble* b : row) out.back().push_back(b ? b->kind : -1);
    }
    return out;
}

// A row outside the matrix reads as empty, -1, but the column must exist; -2 means no level.
int LevelScenario::at(int column, int row) const {
    if (!level()) {
        ADD_FAILURE() << "no level is running; the screen is " << sceneName();
        return -2;
    }
    const auto& m = level()->board->level->bubbleMatrix;
    if (row < 0 || row >= int(m.size())) return -1;
    const Bubble* b = m[size_t(row)][size_t(column)];
    return b ? b->kind : -1;
}

std::string LevelScenario::sceneName() const { return runningScreenName(); }

std::vector<Sound> LevelScenario::sounds() { return app_.context().sounds.takePlayed(); }
