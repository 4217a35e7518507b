#pragma once
// A level played as a player plays it: the real start-up and preload on the
// generated resources, a small level file, the cannon's colours fed in turn,
// then shots aimed at cells and the board read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/headless_runner.h"
#include "game/platform/sound_player.h"
#include "game/screens/quillmere_app.h"
#include "tests/support/scratch_folder.h"

class LevelScreen;
class Bubble;

class LevelScenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a level from rows of cell values as a level file writes them
    // (0 empty, 9 colour 0); the cannon takes `cannon` codes in turn.
    void play(int type, int moves, const std::vector<std::vector<int>>& rows, const std::vector<int>& cannon,
              int levelNumber = 1);
    // Fires at the centre of a cell (x = column, y = row), then lets the board settle.
    void shootAt(int column, int row);
    // Fires toward a point of the gameplay layer, then settles.
    void shootToward(eng::Vec2 point);
    void settle();
    void seconds(double s);

    LevelScreen* level() const;
    // Kind codes by row, -1 for empty cells.
    std::vector<std::vector<int>> grid() const;
    int at(int column, int row) const;
    std::string sceneName() const;
    // Sound ids since the last call.
    std::vector<Sound> sounds();

    eng::HeadlessRunner& runner() { return *runner_; }
    std::filesystem::path dataDir;

private:
    std::unique_ptr<eng::HeadlessRunner> runner_;
    QuillmereApp app_;
    ScratchFolder work_;
};
