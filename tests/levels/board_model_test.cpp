// The bot's board model: what a shot into a cell pops, thaws, keeps and drops,
// and what it does for each level type's target.

#include <gtest/gtest.h>

#include "tools/bot/board_model.h"

namespace {

using namespace bot;
using Rows = std::vector<std::vector<int>>;

// A board from rows of kind codes (-1 empty), anchored on its top row.
Board boardOf(int type, const Rows& rows, int columns = 11) {
    Board b;
    b.type = type;
    // One spare empty row lies below the given ones, so a board built from a single row still has
    // row 1 for a shot to land in.
    b.rows = int(rows.size()) + 1;
    b.columns = columns;
    b.cells.assign(size_t(b.rows * columns), kind::Empty);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) b.set({int(r), int(c)}, rows[r][c]);
    // Every top cell becomes an anchor, occupied or not. Type 3 gets none here, so its test must
    // set its own.
    if (type != 3)
        for (int c = 0; c < columns; ++c) b.anchors.push_back({0, c});
    b.clearTop.assign(size_t(columns), false);
    b.targetLeft = 5;
    return b;
}

const std::vector<int> kTop(11, 3);

TEST(BoardModel, ThreeOfAColourPopAndTwoStay) {
    Board b = boardOf(1, {kTop, {-1, -1, -1, -1, 1, 1}});
    ShotOutcome three = simulateShot(b, {1, 6}, 1);
    EXPECT_EQ(three.matched, 3);
    EXPECT_EQ(three.popped, 3);
    EXPECT_FALSE(three.after.occupied({1, 4}));
    // The first shot's result went into `after` and left `b` as it was. Emptying (1, 4) leaves
    // only (1, 5) to join, one bubble short of a pop.
    b.set({1, 4}, kind::Empty);
    ShotOutcome two = simulateShot(b, {1, 6}, 1);
    EXPECT_EQ(two.popped, 0);
    EXPECT_EQ(two.after.at({1, 6}), 1) << "the shot stays where it landed";
}

TEST(BoardModel, FrozenMembersThawAndSpelledMembersStay) {
    Board b = boardOf(1, {kTop, {-1, -1, -1, 51, 41, 1}});
    ShotOutcome o = simulateShot(b, {1, 6}, 1);
    // The group runs from the frozen 51 through the spelled 41 and the plain 1 to the shot: four
    // matched, but only the last two pop.
    EXPECT_EQ(o.matched, 4);
    EXPECT_EQ(o.after.at({1, 3}), 1) << "thawed to its colour";
    EXPECT_EQ(o.after.at({1, 4}), 41) << "the pop queue passes spelled bubbles over";
    EXPECT_EQ(o.popped, 2);
}

TEST(BoardModel, WhatHungOnlyFromTheGroupDrops) {
    // A cell in an even row touches the row above at its own column and the one before. So (2, 6)
    // hangs from (1, 5) and (1, 6), and both pop.
    Board b = boardOf(1, {kTop, {-1, -1, -1, -1, -1, 1, 1}, {-1, -1, -1, -1, -1, -1, 4}});
    ShotOutcome o = simulateShot(b, {1, 7}, 1);
    EXPECT_EQ(o.popped, 3);
    EXPECT_EQ(o.dropped, 1);
    EXPECT_FALSE(o.after.occupied({2, 6}));
}

TEST(BoardModel, PoppingTopCellsCountsAsAtomsAndFillingOneTakesItBack) {
    // The shot in row 1 touches both bubbles of colour 2. Three pop, but only two of them were top
    // cells, hence a gain of 2.
    Board b = boardOf(1, {{2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3}});
    ShotOutcome o = simulateShot(b, {1, 0}, 2);
    EXPECT_EQ(o.targetGain, 2);
    Board cleared = o.after;
    ShotOutcome refill = simulateShot(cleared, {0, 0}, 5);
    EXPECT_EQ(refill.targetGain, -1);
}

TEST(BoardModel, ACageCutLooseIsFreed) {
    // The cage at (2, 4) hangs from (1, 4) alone, because (1, 3) is empty.
    Board b = boardOf(2, {kTop, {-1, -1, -1, -1, 1, 1}, {-1, -1, -1, -1, 30}});
    ShotOutcome o = simulateShot(b, {1, 6}, 1);
    EXPECT_EQ(o.targetGain, 1);
    EXPECT_FALSE(o.after.occupied({2, 4}));
}

TEST(BoardModel, AColourZeroShotBreaksAReaperThroughItsCover) {
    // A reaper at (2, 2) and the six cells it covers.
    Board b = boardOf(1, {kTop, {-1, 60, 60}, {-1, 60, 32, 60}, {-1, 60, 60}});
    b.reaperTarget = true;
    // boardOf anchors only the top row, so the reaper's own cell is added by hand.
    b.anchors.push_back({2, 2});
    // From (3, 0) the shot touches the covered cells (2, 1) and (3, 1), never the reaper's centre
    // at (2, 2).
    ShotOutcome zero = simulateShot(b, {3, 0}, 0);
    EXPECT_EQ(zero.targetGain, 1);
    EXPECT_FALSE(zero.after.occupied({2, 2}));
    EXPECT_FALSE(zero.after.occupied({1, 1}));
    ShotOutcome other = simulateShot(b, {3, 0}, 4);
    EXPECT_EQ(other.targetGain, 0);
}

TEST(BoardModel, ABombBesideANonMatchingShotGoesOff) {
    Board b = boardOf(1, {kTop, {-1, -1, -1, -1, 13, 2}, {-1, -1, -1, -1, 2}});
    ShotOutcome o = simulateShot(b, {1, 3}, 5);
    EXPECT_FALSE(o.after.occupied({1, 4}));
    EXPECT_FALSE(o.after.occupied({1, 5}));
    EXPECT_FALSE(o.after.occupied({2, 4}));
    // The two top cells above the bomb burst too: each is a cleared top cell.
    EXPECT_FALSE(o.after.occupied({0, 4}));
    EXPECT_EQ(o.targetGain, 2);
}

TEST(BoardModel, ARotatingLevelIsWonByABurstThatLeavesThePivotAlone) {
    // The pivot at (2, 5) with a pair of colour 1 beside it.
    Board b = boardOf(3, {{}, {}, {-1, -1, -1, -1, 1, 12}, {}}, 15);
    b.anchors = {{2, 5}};
    b.pivot = {2, 5};
    b.set({1, 5}, 1);
    // The shot touches (1, 5) and (2, 4), which do not touch each other, and so joins them into a
    // group of three. Once they pop, all six cells around the pivot are empty.
    ShotOutcome o = simulateShot(b, {1, 4}, 1);
    EXPECT_EQ(o.popped, 3);
    EXPECT_TRUE(pivotIsFree(o.after));
    EXPECT_EQ(o.targetGain, 1);
    ShotOutcome stick = simulateShot(b, {3, 5}, 4);
    EXPECT_EQ(stick.targetGain, 0);
}

TEST(BoardModel, LooseCellsAreThoseNoAnchorReaches) {
    Board b = boardOf(1, {kTop, {}, {-1, -1, 4, 4}});
    const std::vector<Cell> loose = looseCells(b);
    ASSERT_EQ(loose.size(), 2u);
    EXPECT_EQ(loose[0], (Cell{2, 2}));
}

}  // namespace
