// The bomb, the row eliminator, gears, reapers and the rotating level, as
// shots set them off.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/gameplay/level_screen.h"
#include "tests/game/gameplay/level_scenario.h"

namespace {
const std::vector<int> kTopRow(11, 3);
}

using Effects = LevelScenario;

TEST_F(Effects, ABombClearsTheSixCellsAroundIt) {
    // Row 1 (odd) holds a bomb at column 5 ringed by colours 1 and 2.
    play(1, 10, {kTopRow, {0, 0, 0, 0, 1, 13, 2}, {}}, {5, 5});
    shootAt(5, 2);  // lands below the bomb
    EXPECT_EQ(at(5, 1), -1) << "the bomb is gone";
    EXPECT_EQ(at(4, 1), -1);
    EXPECT_EQ(at(6, 1), -1);
    EXPECT_EQ(at(5, 0), -1) << "the top row cell above it too";
    EXPECT_EQ(at(6, 0), -1);
    EXPECT_GT(level()->score, 0);
}

TEST_F(Effects, BombsSetEachOtherOff) {
    play(1, 10, {kTopRow, {0, 0, 0, 13, 13}, {}}, {5, 5});
    shootAt(5, 1);  // beside the second bomb
    EXPECT_EQ(at(3, 1), -1);
    EXPECT_EQ(at(4, 1), -1);
    EXPECT_EQ(at(2, 1), -1) << "the second bomb's ring";
}

TEST_F(Effects, ARowEliminatorClearsItsRow) {
    play(2, 10, {kTopRow, {1, 2, 1, 2, 20, 1, 2, 1, 2, 1, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30}, {}}, {4, 4});
    shootAt(5, 2);
    for (int c = 0; c < 11; ++c) EXPECT_EQ(at(c, 1), -1) << "column " << c;
    EXPECT_EQ(level()->targetCount, 1) << "the cage hanging below fell with its row";
}

TEST_F(Effects, AGearTurnsItsRingAfterEveryShot) {
    play(1, 10, {kTopRow, {0, 0, 0, 1, 15, 2}, {}}, {6, 6});
    const std::vector<std::vector<int>> before = grid();
    shootAt(1, 1);
    // The gear's ring moved one cell on: colour 2 (right of the gear) is no longer there.
    EXPECT_EQ(at(4, 1), 15) << "the gear stays";
    EXPECT_NE(grid(), before);
    EXPECT_NE(at(5, 1), 2);
}

TEST_F(Effects, BreakingAReapersCageCountsTowardTheTarget) {
    // A reaper in an odd row with its six covers; a shot of colour 0 (the covers' colour) at a cover.
    play(1, 10, {kTopRow, {}, {}, {0, 0, 0, 0, 32}, {}, {}}, {0, 0});
    ASSERT_EQ(level()->board->level->target, 1);
    shootAt(4, 5);
    EXPECT_EQ(level()->targetCount, 1);
    EXPECT_EQ(at(4, 3), -1) << "the reaper is gone";
    EXPECT_TRUE(level()->board->level->reaperCells.empty());
}

TEST_F(Effects, ReapersCanBeFreedInAnyOrder) {
    play(1, 10, {kTopRow, {}, {}, {0, 0, 32, 0, 0, 0, 0, 32}, {}, {}}, {0, 0, 0});
    auto& cells = level()->board->level->reaperCells;
    ASSERT_EQ(cells.size(), 2u);
    shootAt(2, 5);  // the first reaper in grid order
    EXPECT_EQ(at(2, 3), -1);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], eng::Vec2(7, 3)) << "the reaper still there keeps its entry";
    shootAt(7, 5);
    EXPECT_EQ(level()->targetCount, 2);
    EXPECT_TRUE(cells.empty());
}

TEST_F(Effects, TheRotatingLevelTurnsAndIsWonWhenThePivotIsFree) {
    // The pivot (odd row 11) holds two colour-1 bubbles beside and below it.
    std::vector<std::vector<int>> rows(16);
    rows[11] = {0, 0, 0, 0, 0, 0, 0, 0, 12, 1};
    rows[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    play(3, 10, rows, {1, 1, 2});
    LevelScreen* hw = level();
    ASSERT_EQ(hw->board->level->target, 1);
    shootAt(10, 12);
    EXPECT_EQ(hw->targetCount, 1) << "the burst left the pivot without neighbours";
    EXPECT_NE(hw->board->bubbleLayer->rotation(), 0) << "the hit turned the grid";
}

TEST_F(Effects, ALooseRowEliminatorFiresInARotatingLevelToo) {
    // As above, with a row eliminator hanging only from the colour-1 bubble below the pivot.
    std::vector<std::vector<int>> rows(16);
    rows[11] = {0, 0, 0, 0, 0, 0, 0, 0, 12, 1};
    rows[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    rows[13] = {0, 0, 0, 0, 0, 0, 0, 0, 20};
    play(3, 10, rows, {1, 1, 2});
    shootAt(10, 12);
    EXPECT_EQ(level()->targetCount, 1);
    for (int i = 0; i < 20 * 60 && sceneName() != "result"; ++i) runner().stepFrames(1);
    EXPECT_EQ(sceneName(), "result") << "the level ends once the loose eliminator has fired";
}

struct BombCase {
    const char* name;
    std::vector<std::vector<int>> rows;
    int shotColumn, shotRow;
    int explosions;
};

class BombsOnce : public LevelScenario, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombsOnce, EveryBombExplodesExactlyOnce) {
    const BombCase& c = GetParam();
    play(1, 10, c.rows, {1, 1});
    shootAt(c.shotColumn, c.shotRow);
    const std::vector<Sound> heard = sounds();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), Sound::Bomb), c.explosions) << "one blast sound a bomb";
    for (const auto& row : grid()) EXPECT_EQ(std::count(row.begin(), row.end(), kind::Bomb), 0) << "no bomb is left";
}

INSTANTIATE_TEST_SUITE_P(Chains, BombsOnce,
                         ::testing::Values(
                             // The shot sets off the bomb beside it, whose ring sets off the other.
                             BombCase{"TwoTouchingBombs", {kTopRow, {0, 0, 0, 13, 13}, {}}, 5, 1, 2},
                             BombCase{"AChainOfThree", {kTopRow, {0, 0, 13, 13, 13}, {}}, 5, 1, 3},
                             // Five pops leave the bomb below them without hold; every burst that
                             // ends while it explodes runs another floating pass.
                             BombCase{"ABombLetGoByAGroupOfFive", {kTopRow, {0, 1, 1, 1, 1}, {0, 0, 13}, {}}, 5, 1, 1}),
                         [](const ::testing::TestParamInfo<BombCase>& p) { return std::string(p.param.name); });

TEST_F(Effects, WoodCrackedByABombFallsWhenItLosesItsHold) {
    // The wood hangs from the bomb alone; the ring marks it but keeps it.
    play(1, 10, {kTopRow, {0, 0, 0, 13}, {0, 0, 0, 0, 17}, {}}, {1, 1});
    shootAt(2, 1);
    EXPECT_EQ(at(3, 1), -1) << "the bomb is gone";
    EXPECT_EQ(at(4, 2), -1) << "nothing holds the wood up any more";
}

TEST_F(Effects, AReaperLevelCountsOnlyItsReapers) {
    // Eight empty top cells would be atoms enough to win before the first shot.
    play(1, 10, {{3, 3, 3}, {3, 3, 3}, {}, {0, 0, 0, 0, 32}, {}, {}}, {0, 0});
    LevelScreen* hw = level();
    ASSERT_EQ(hw->board->level->target, 1);
    EXPECT_EQ(hw->targetCount, 0);
    const auto& shown = hw->board->bubbleLayer->children();
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](eng::Node* n) { return dynamic_cast<Bubble*>(n); }))
        << "no atom sprite on the grid";
    EXPECT_TRUE(std::all_of(hw->board->level->atoms.begin(), hw->board->level->atoms.end(),
                            [](const eng::Sprite* a) { return a == nullptr; }));
    seconds(3);
    EXPECT_EQ(sceneName(), "level") << "not won on load";
    shootAt(4, 5);  // a colour-0 shot at a cover breaks the reaper's cage
    EXPECT_EQ(hw->targetCount, 1);
}
