// Choosing a shot from a sweep of landings: runs of angles that land in one
// cell, and aims that allow for the hand's noise.

#include <gtest/gtest.h>

#include "tools/bot/shot_choice.h"

namespace {

using namespace bot;

Landing landing(float angle, Cell cell) {
    Landing l;
    l.angle = angle;
    l.lands = cell.row >= 0;
    l.cell = cell;
    return l;
}

// A sweep from 60 degrees up in quarter-degree steps: `layout` gives how
// many angles in a row land where (a row of -1 flies past everything).
AimSweep sweepOf(const std::vector<std::pair<int, Cell>>& layout, double noise) {
    AimSweep s;
    s.noise = noise;
    float angle = 60;
    for (const auto& [count, cell] : layout)
        for (int i = 0; i < count; ++i, angle += s.step) s.landings.push_back(landing(angle, cell));
    return s;
}

// Under a top row of colour 3: a pair of colour 1 with six bubbles hanging
// from it only, and a plain pair of colour 1 further along.
Board twoPairs() {
    Board b;
    b.type = 1;
    b.rows = 6;
    b.columns = 11;
    b.cells.assign(66, kind::Empty);
    for (int c = 0; c < 11; ++c) {
        b.set({0, c}, 3);
        b.anchors.push_back({0, c});
    }
    for (Cell c : {Cell{1, 0}, Cell{1, 1}, Cell{1, 6}, Cell{1, 7}}) b.set(c, 1);
    for (int r = 2; r <= 4; ++r)
        for (int c = 0; c <= 1; ++c) b.set({r, c}, 4);
    b.clearTop.assign(11, false);
    b.targetLeft = 8;
    return b;
}

const Cell kRichPair{1, 2};  // completes the first pair: six bubbles drop with it
const Cell kLowPair{1, 8};   // completes the other pair: three pops, nothing more
const Cell kPast{-1, -1};

TEST(LandingRuns, GroupNeighbouringAnglesThatLandInOneCell) {
    const AimSweep s = sweepOf({{3, kLowPair}, {2, kPast}, {4, kRichPair}, {1, kLowPair}}, 0);
    const std::vector<LandingRun> runs = landingRuns(s.landings);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].width, 3);
    EXPECT_EQ(runs[0].middle.angle, s.landings[1].angle) << "the middle angle of the run";
    EXPECT_EQ(runs[1].first, 5u);
    EXPECT_EQ(runs[1].middle.cell, kRichPair);
    EXPECT_EQ(runs[2].width, 1);
}

// The waiting bubble's colour 5 matches nothing here: only this shot counts.
TEST(ShotChoice, AimsAtTheBestCellWhenTheHandIsSteady) {
    const AimSweep s = sweepOf({{20, kPast}, {3, kRichPair}, {20, kPast}, {40, kLowPair}}, 0);
    const ShotChoice c = chooseShot(twoPairs(), s, 1, 5, false);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.cell, kRichPair);
}

TEST(ShotChoice, ANoisyHandTakesTheWideSafeAimOverANarrowRichOne) {
    const AimSweep s = sweepOf({{20, kPast}, {3, kRichPair}, {20, kPast}, {40, kLowPair}}, 3.0);
    const ShotChoice c = chooseShot(twoPairs(), s, 1, 5, false);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.cell, kLowPair);
    // And in the middle of the wide run, where a stray shot still lands there.
    EXPECT_NEAR(c.angle, 60 + 0.25f * (43 + 20), 1.5);
}

TEST(ShotChoice, LooksOneShotAheadWithTheWaitingColour) {
    // With colour 1 waiting too, the plain pair first leaves the rich narrow
    // aim to the next shot.
    const AimSweep s = sweepOf({{20, kPast}, {3, kRichPair}, {20, kPast}, {40, kLowPair}}, 0);
    const ShotChoice c = chooseShot(twoPairs(), s, 1, 1, false);
    EXPECT_EQ(c.cell, kLowPair);
}

TEST(ShotChoice, SwapsOnlyForAClearlyBetterColour) {
    const AimSweep s = sweepOf({{10, kRichPair}, {10, kLowPair}}, 0);
    const ShotChoice useless = chooseShot(twoPairs(), s, 5, 1, true);
    EXPECT_TRUE(useless.swap) << "colour 5 matches nothing; colour 1 pops and drops";
    EXPECT_EQ(useless.colour, 1);
    const ShotChoice same = chooseShot(twoPairs(), s, 1, 1, true);
    EXPECT_FALSE(same.swap);
}

}  // namespace
