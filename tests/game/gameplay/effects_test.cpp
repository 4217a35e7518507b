// The bomb, the row eliminator, gears, reapers and the rotating level, as
// shots set them off.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/bubble_kind.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/sound_player.h"
#include "tests/game/gameplay/level_scenario.h"

namespace {
const std::vector<int> kTopRow(11, 3);

int count(const std::vector<Sound>& heard, Sound sound) { return int(std::count(heard.begin(), heard.end(), sound)); }
}  // namespace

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

// The shot at (5, 2) touches the row eliminator at (4, 1), whose row holds
// another power bubble: it leaves the grid with the row without doing what
// it does when set off. Anchors at (2, 3) and (8, 3) would hold what a
// rainbow at (2, 1) or (8, 1) filled in below it; the shot itself falls with
// the row.
struct PowerInRow {
    const char* name;
    int kind;
    int column;
};

void PrintTo(const PowerInRow& p, std::ostream* os) { *os << p.name; }

class RowEliminatorPowers : public LevelScenario, public ::testing::WithParamInterface<PowerInRow> {};

TEST_P(RowEliminatorPowers, TakesThePowerBubblesOfItsRowWithoutSettingThemOff) {
    const PowerInRow& p = GetParam();
    std::vector<int> row = {1, 2, 1, 2, kind::RowEliminator, 1, 2, 1, 2, 1, 2};
    row[size_t(p.column)] = p.kind;
    std::vector<int> anchors(11, 0);
    anchors[2] = anchors[8] = kind::Anchor;
    play(1, 10, {kTopRow, row, {}, anchors, {}}, {4, 4});
    ASSERT_EQ(at(p.column, 1), p.kind);
    ASSERT_EQ(at(4, 1), kind::RowEliminator);

    shootAt(5, 2);
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(at(c, 0), 3) << "the top row stays, column " << c;
        EXPECT_EQ(at(c, 1), kind::Empty) << "the eliminated row, column " << c;
        EXPECT_EQ(at(c, 2), kind::Empty) << "nothing filled in below the row, column " << c;
        EXPECT_EQ(at(c, 3), anchors[size_t(c)] ? kind::Anchor : kind::Empty) << "row 3 holds the anchors, column " << c;
    }
    const std::vector<Sound> heard = sounds();
    EXPECT_EQ(count(heard, Sound::RowEliminator), 1) << "one eliminator fired";
    EXPECT_EQ(count(heard, Sound::HiddenBubble), 0) << "no question bubble took a colour";
    EXPECT_EQ(count(heard, Sound::Bomb), 0);
    EXPECT_TRUE(level()->looseEliminators.empty());
    EXPECT_TRUE(level()->popQueue.empty());
}

INSTANTIATE_TEST_SUITE_P(PowerBubbles, RowEliminatorPowers,
                         ::testing::Values(PowerInRow{"RowEliminatorOnTheRight", kind::RowEliminator, 8},
                                           PowerInRow{"RowEliminatorOnTheLeft", kind::RowEliminator, 2},
                                           PowerInRow{"RainbowOnTheRight", kind::Rainbow, 8},
                                           PowerInRow{"RainbowOnTheLeft", kind::Rainbow, 2},
                                           PowerInRow{"Question", kind::Question, 8},
                                           PowerInRow{"Absorber", kind::Absorber, 8},
                                           PowerInRow{"CannonBomb", kind::CannonBomb, 8}),
                         [](const ::testing::TestParamInfo<PowerInRow>& p) { return std::string(p.param.name); });

TEST_F(Effects, AGearTurnsItsRingAfterEveryShot) {
    play(1, 10, {kTopRow, {0, 0, 0, 1, 15, 2}, {}}, {6, 6});
    const std::vector<std::vector<int>> before = grid();
    shootAt(1, 1);
    // The gear's ring moved one cell on: colour 2 (right of the gear) is no longer there.
    EXPECT_EQ(at(4, 1), kind::Gear) << "the gear stays";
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
    EXPECT_EQ(cells[0], (Cell{3, 7})) << "the reaper still there keeps its entry";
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
    LevelScreen* levelScreen = level();
    ASSERT_EQ(levelScreen->board->level->target, 1);
    shootAt(10, 12);
    EXPECT_EQ(levelScreen->targetCount, 1) << "the burst left the pivot without neighbours";
    EXPECT_NE(levelScreen->board->bubbleLayer->rotation(), 0) << "the hit turned the grid";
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
    LevelScreen* levelScreen = level();
    ASSERT_EQ(levelScreen->board->level->target, 1);
    EXPECT_EQ(levelScreen->targetCount, 0);
    const auto& shown = levelScreen->board->bubbleLayer->children();
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [](eng::Node* n) { return dynamic_cast<Bubble*>(n); }))
        << "no atom sprite on the grid";
    EXPECT_TRUE(std::all_of(levelScreen->board->level->atoms.begin(), levelScreen->board->level->atoms.end(),
                            [](const eng::Sprite* a) { return a == nullptr; }));
    seconds(3);
    EXPECT_EQ(sceneName(), "level") << "not won on load";
    shootAt(4, 5);  // a colour-0 shot at a cover breaks the reaper's cage
    EXPECT_EQ(levelScreen->targetCount, 1);
}
