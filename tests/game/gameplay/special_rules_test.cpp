// Special bubbles as shots meet them in a scrolling level: the absorber, lazy
// bubbles, the rainbow, gears and the reaper's ring, and the bunny mother's
// answer to the size of a burst. Cells are (column, row); row 1 is odd and
// sits half a cell to the right, so a cell (c, 1) touches (c, 0) and (c + 1, 0)
// above it and (c, 2) and (c + 1, 2) below it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/sprite_frame.h"
#include "engine/scene/skeleton_node.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/bubble_kind.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/sound_player.h"
#include "tests/game/gameplay/level_scenario.h"

namespace {

const std::vector<int> kTopRow(11, 3);  // a full row of colour 3 holds the grid up

int count(const std::vector<Sound>& heard, Sound sound) { return int(std::count(heard.begin(), heard.end(), sound)); }
int count(const std::vector<int>& row, int kind) { return int(std::count(row.begin(), row.end(), kind)); }

// A cell as the tables write it, column first.
struct ColumnRow {
    int column, row;
};

// Stands in a table for "some colour bubble", where the game draws the colour.
constexpr int kAnyColour = -2;

bool isColour(int k) { return k >= 0 && k < kind::kColourCount; }

std::string kindName(int k) { return k == kAnyColour ? std::string("any colour") : std::to_string(k); }

}  // namespace

// ---- A shot whose own group pops ---------------------------------------------------

// The shot of colour 1 lands at (5, 1) beside colour-1 bubbles at (3, 1) and
// (4, 1): its group of three pops, and the special bubbles beside it, at
// (6, 1) to its right and (6, 0) in the top row, are not touched by it
// (neither touches the rest of the group, and (6, 1) hangs from the top row).
// A popping colour bubble turns its first hidden neighbour (here (6, 1)) into
// a colour, a rule of its own; a second hidden neighbour, (6, 0), shows that
// the landing itself revealed none.
struct PoppingShotCase {
    const char* name;
    std::vector<std::pair<ColumnRow, int>> specials;  // placed beside the shot
    std::vector<std::pair<ColumnRow, int>> after;     // the kinds in those cells once the board is still
    std::vector<Sound> extraSounds;                   // beyond the shot and its three pops
};

void PrintTo(const PoppingShotCase& c, std::ostream* os) { *os << c.name; }

class PoppingShot : public LevelScenario, public ::testing::WithParamInterface<PoppingShotCase> {};

TEST_P(PoppingShot, LeavesTheSpecialBubblesBesideItAlone) {
    const PoppingShotCase& c = GetParam();
    std::vector<std::vector<int>> rows = {kTopRow, std::vector<int>(11, 0), std::vector<int>(11, 0), {}};
    rows[1][3] = rows[1][4] = 1;
    for (const auto& [q, k] : c.specials) rows[size_t(q.row)][size_t(q.column)] = k;
    play(1, 10, rows, {1, 2});
    std::vector<std::vector<int>> expected = grid();
    ASSERT_EQ(expected.size(), rows.size());
    auto& m = level()->board->level->bubbleMatrix;
    // The absorber's stage: the shots it holds and its core's frame (bombs and
    // lazy bubbles animate, so their own frames are no measure).
    using Stage = std::pair<int, const eng::SpriteFrame*>;
    auto stage = [&m](ColumnRow q) -> Stage {
        const Bubble* b = m[size_t(q.row)][size_t(q.column)];
        if (!b) return {0, nullptr};
        const auto* core = dynamic_cast<const eng::Sprite*>(b->childByTag(kind::kAbsorberChildTag));
        return {b->swallowedShots, core ? core->spriteFrame() : nullptr};
    };
    std::vector<std::pair<Bubble*, Stage>> before;
    for (const auto& [q, k] : c.specials) {
        ASSERT_EQ(at(q.column, q.row), k) << "placed at " << q.column << "," << q.row;
        before.emplace_back(m[size_t(q.row)][size_t(q.column)], stage(q));
    }

    shootAt(5, 1);
    for (int column : {3, 4, 5}) expected[1][size_t(column)] = kind::Empty;  // the group popped
    for (const auto& [q, k] : c.after) expected[size_t(q.row)][size_t(q.column)] = k;
    for (size_t i = 0; i < c.specials.size(); ++i) {
        const auto& [q, k] = c.specials[i];
        if (expected[size_t(q.row)][size_t(q.column)] != k) continue;  // changed on purpose
        EXPECT_EQ(m[size_t(q.row)][size_t(q.column)], before[i].first)
            << "the same bubble at " << q.column << "," << q.row;
        EXPECT_EQ(stage(q), before[i].second) << "at the same stage, at " << q.column << "," << q.row;
    }
    const std::vector<std::vector<int>> now = grid();  // empty rows at the bottom may have gone
    ASSERT_LE(now.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t col = 0; col < expected[r].size(); ++col) {
            const int want = expected[r][col], got = r < now.size() ? now[r][col] : kind::Empty;
            if (want == kAnyColour)
                EXPECT_TRUE(isColour(got)) << "cell " << col << "," << r << " holds " << got << ", not a colour";
            else
                EXPECT_EQ(got, want) << "cell " << col << "," << r << " should hold " << kindName(want);
        }

    std::vector<Sound> heard = sounds();
    std::vector<Sound> want = {Sound::Shoot, Sound::BubblePop, Sound::BubblePop, Sound::BubblePop};
    want.insert(want.end(), c.extraSounds.begin(), c.extraSounds.end());
    std::sort(heard.begin(), heard.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(heard, want) << "the sounds heard, in id order";
    EXPECT_EQ(level()->score, 60) << "three pops of 20, nothing more";
}

INSTANTIATE_TEST_SUITE_P(Beside, PoppingShot,
                         ::testing::Values(PoppingShotCase{"Bomb", {{{6, 1}, kind::Bomb}}, {}, {}},
                                           PoppingShotCase{"Wood", {{{6, 1}, kind::Wood}}, {}, {}},
                                           PoppingShotCase{"CrackedWood", {{{6, 1}, kind::CrackedWood}}, {}, {}},
                                           PoppingShotCase{"Lazy", {{{6, 1}, kind::Lazy}}, {}, {}},
                                           PoppingShotCase{"Rainbow", {{{6, 1}, kind::Rainbow}}, {}, {}},
                                           PoppingShotCase{"RowEliminator", {{{6, 1}, kind::RowEliminator}}, {}, {}},
                                           PoppingShotCase{"Absorber", {{{6, 1}, kind::Absorber}}, {}, {}},
                                           PoppingShotCase{
                                               "TwoHidden",
                                               {{{6, 1}, kind::Hidden}, {{6, 0}, kind::Hidden}},
                                               {{{6, 1}, kAnyColour}},  // by the shot's pop; (6, 0) stays hidden
                                               {Sound::HiddenBubble}}),
                         [](const ::testing::TestParamInfo<PoppingShotCase>& p) { return std::string(p.param.name); });

// ---- Hidden bubbles -------------------------------------------------------------

// A colour-1 shot that touches hidden bubbles, with no group to pop, turns
// each into a bubble of a colour on the board (3, the top row's, or 1, the
// shot's), with one reveal sound each.
struct HiddenCase {
    const char* name;
    std::vector<ColumnRow> hidden;
    ColumnRow shot;
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class HiddenBubble : public LevelScenario, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenBubble, TurnsIntoAColourWhenAShotTouchesIt) {
    const HiddenCase& c = GetParam();
    std::vector<std::vector<int>> rows = {kTopRow, std::vector<int>(11, 0), {}, {}};
    for (ColumnRow q : c.hidden) rows[size_t(q.row)][size_t(q.column)] = kind::Hidden;
    play(1, 10, rows, {1, 2});
    auto& m = level()->board->level->bubbleMatrix;
    std::vector<Bubble*> before;
    for (ColumnRow q : c.hidden) {
        ASSERT_EQ(at(q.column, q.row), kind::Hidden);
        before.push_back(m[size_t(q.row)][size_t(q.column)]);
    }

    shootAt(c.shot.column, c.shot.row);
    ASSERT_EQ(at(c.shot.column, c.shot.row), 1) << "the shot sits where it was aimed";
    for (size_t i = 0; i < c.hidden.size(); ++i) {
        const ColumnRow q = c.hidden[i];
        SCOPED_TRACE("hidden at " + std::to_string(q.column) + "," + std::to_string(q.row));
        const Bubble* b = m[size_t(q.row)][size_t(q.column)];
        ASSERT_EQ(b, before[i]) << "the same bubble, in its cell";
        EXPECT_EQ(b->category, category::Colour);
        EXPECT_TRUE(b->kind == 1 || b->kind == 3) << "a colour on the board, not " << b->kind;
        EXPECT_EQ(b->spriteFrame(), eng::sharedSpriteFrames().frame(Bubble::frameName(b->kind, category::Colour)))
            << "it shows its colour";
    }
    for (int col = 0; col < 11; ++col) EXPECT_EQ(at(col, 0), 3) << "the top row stays, column " << col;
    EXPECT_EQ(count(sounds(), Sound::HiddenBubble), int(c.hidden.size())) << "one reveal sound each";
    EXPECT_EQ(level()->score, 0) << "nothing popped";
}

INSTANTIATE_TEST_SUITE_P(Touched, HiddenBubble,
                         ::testing::Values(HiddenCase{"Beside", {{5, 1}}, {4, 1}},
                                           // the shot hangs from the hidden bubble alone
                                           HiddenCase{"Above", {{5, 1}}, {5, 2}},
                                           HiddenCase{"OnBothSides", {{4, 1}, {6, 1}}, {5, 1}}),
                         [](const ::testing::TestParamInfo<HiddenCase>& p) { return std::string(p.param.name); });

// ---- Absorber ---------------------------------------------------------------

using Absorber = LevelScenario;

TEST_F(Absorber, SwallowsTwoShotsAndBurstsOnTheThird) {
    // The absorber at (5, 1); a colour-4 bubble at (6, 2) hangs from it alone.
    play(1, 10, {kTopRow, {0, 0, 0, 0, 0, 24}, {0, 0, 0, 0, 0, 0, 4}, {}}, {1});
    // The shots it holds, and whether its core shows the frame of that stage.
    auto swallowed = [this] {
        const Bubble* absorber = level()->board->level->bubbleMatrix[1][5];
        return absorber ? absorber->swallowedShots : -1;
    };
    auto coreShows = [this](const char* frame) {
        const Bubble* absorber = level()->board->level->bubbleMatrix[1][5];
        const auto* core = absorber ? dynamic_cast<const eng::Sprite*>(absorber->childByTag(24)) : nullptr;
        return core && core->spriteFrame() == eng::sharedSpriteFrames().frame(frame);
    };
    ASSERT_EQ(swallowed(), 0);
    ASSERT_TRUE(coreShows("gabrizchild1.png"));

    shootAt(4, 1);  // beside the absorber
    EXPECT_EQ(at(4, 1), -1) << "the first shot is swallowed";
    ASSERT_EQ(at(5, 1), kind::Absorber);
    EXPECT_EQ(swallowed(), 1);
    EXPECT_TRUE(coreShows("gabrizchild2.png"));

    shootAt(4, 1);
    EXPECT_EQ(at(4, 1), -1) << "the second shot is swallowed";
    ASSERT_EQ(at(5, 1), kind::Absorber) << "two shots do not burst it";
    EXPECT_EQ(swallowed(), 2);
    EXPECT_TRUE(coreShows("gabrizchild3.png"));
    EXPECT_EQ(at(6, 2), 4);

    shootAt(4, 1);
    EXPECT_EQ(at(4, 1), -1) << "the third shot is swallowed too";
    EXPECT_EQ(at(5, 1), -1) << "the third shot bursts it";
    EXPECT_EQ(at(6, 2), -1) << "what only the absorber held falls";
    for (int c = 0; c < 11; ++c) EXPECT_EQ(at(c, 0), 3) << "the top row stays, column " << c;
    EXPECT_EQ(level()->board->level->movesLeft, 7);
}

// ---- Lazy bubbles -------------------------------------------------------------

class LazyBubbles : public LevelScenario, public ::testing::WithParamInterface<int> {};

TEST_P(LazyBubbles, FiveTogetherSwellAwayFourStay) {
    // `waiting` lazy bubbles in a line in row 1 ending at column 4; the shot
    // lands at (5, 1), touching the last of them, and turns lazy itself.
    const int waiting = GetParam();
    std::vector<int> row(11, 0);
    for (int c = 5 - waiting; c < 5; ++c) row[size_t(c)] = 14;
    play(1, 10, {kTopRow, row, {}}, {1});
    shootAt(5, 1);
    const std::vector<Sound> heard = sounds();
    const int together = waiting + 1;
    if (together >= 5) {
        for (int c = 5 - waiting; c <= 5; ++c) EXPECT_EQ(at(c, 1), -1) << "column " << c << " swelled away";
        EXPECT_EQ(count(heard, Sound::LazyBubbleHit), 1 + together)
            << "the shot turning lazy, then each lazy bubble swelling";
    } else {
        for (int c = 5 - waiting; c <= 5; ++c) EXPECT_EQ(at(c, 1), kind::Lazy) << "column " << c << " stays";
        EXPECT_EQ(count(heard, Sound::LazyBubbleHit), 1) << "only the shot turning lazy";
    }
    for (int c = 0; c < 11; ++c) EXPECT_EQ(at(c, 0), 3);
}

INSTANTIATE_TEST_SUITE_P(Waiting, LazyBubbles, ::testing::Values(3, 4, 5), [](const ::testing::TestParamInfo<int>& p) {
    return std::to_string(p.param + 1) + "Together";
});

// ---- Rainbow ---------------------------------------------------------------------

class Rainbow : public LevelScenario, public ::testing::WithParamInterface<int> {};

TEST_P(Rainbow, TakesTheShotsColourAndFillsItsEmptyNeighbours) {
    // The rainbow at (5, 1) under the full top row; the shot lands at (4, 1).
    // Its other neighbours (6, 1), (5, 2) and (6, 2) are empty.
    const int colour = GetParam();
    play(1, 10, {kTopRow, {0, 0, 0, 0, 0, 22}, {}, {}}, {colour});
    shootAt(4, 1);
    ASSERT_EQ(at(4, 1), colour) << "the shot sits beside the rainbow";
    const Bubble* rainbow = level()->board->level->bubbleMatrix[1][5];
    ASSERT_NE(rainbow, nullptr);
    EXPECT_EQ(rainbow->kind, colour);
    EXPECT_EQ(rainbow->category, 0);
    EXPECT_EQ(rainbow->spriteFrame(), eng::sharedSpriteFrames().frame(std::to_string(colour) + ".png"));
    for (ColumnRow q : {ColumnRow{6, 1}, ColumnRow{5, 2}, ColumnRow{6, 2}}) {
        const Bubble* fill = level()->board->level->bubbleMatrix[size_t(q.row)][size_t(q.column)];
        ASSERT_NE(fill, nullptr) << "empty neighbour " << q.column << "," << q.row << " is filled";
        EXPECT_EQ(fill->kind, colour);
        EXPECT_EQ(fill->row, q.row);
        EXPECT_EQ(fill->column, q.column);
        EXPECT_EQ(fill->parent(), level()->board->bubbleLayer);
        EXPECT_EQ(fill->position(), level()->metrics.cellCentre({q.row, q.column}));
    }
    EXPECT_EQ(at(5, 0), 3) << "occupied neighbours keep their bubbles";
    EXPECT_EQ(at(6, 0), 3);
    EXPECT_EQ(at(4, 2), -1) << "cells that do not touch the rainbow stay empty";
    EXPECT_EQ(at(7, 1), -1);
}

INSTANTIATE_TEST_SUITE_P(ShotColour, Rainbow, ::testing::Values(1, 6),
                         [](const ::testing::TestParamInfo<int>& p) { return "Colour" + std::to_string(p.param); });

// ---- Gear --------------------------------------------------------------------------

using Gear = LevelScenario;

TEST_F(Gear, EveryShotMovesItsRingOneCellClockwise) {
    // The gear at (5, 2), an even row. Its ring in direction order: (6, 2) right,
    // (5, 1) upper right, (4, 1) upper left, (4, 2) left, (4, 3) lower left
    // (left empty), (5, 3) lower right. Each bubble moves to the previous
    // direction's cell, the first to the last: upper right to right, right to
    // lower right, and so on round.
    play(1, 10, {kTopRow, {0, 0, 0, 0, 4, 2}, {0, 0, 0, 0, 5, 15, 1}, {0, 0, 0, 0, 0, 6}, {}}, {7});
    auto& m = level()->board->level->bubbleMatrix;
    auto cell = [&m](int column, int row) { return m[size_t(row)][size_t(column)]; };
    Bubble* right = cell(6, 2);
    Bubble* upperRight = cell(5, 1);
    Bubble* upperLeft = cell(4, 1);
    Bubble* left = cell(4, 2);
    Bubble* lowerRight = cell(5, 3);
    Bubble* gear = cell(5, 2);
    ASSERT_TRUE(right && upperRight && upperLeft && left && lowerRight && gear);
    ASSERT_EQ(cell(4, 3), nullptr);

    shootAt(9, 1);  // far from the gear: the turn comes with every landed shot
    ASSERT_EQ(at(9, 1), 7);
    seconds(1);  // the half-second moves on screen
    const std::vector<std::pair<ColumnRow, Bubble*>> expected = {
        {{6, 2}, upperRight}, {{5, 1}, upperLeft},  {{4, 1}, left},
        {{4, 2}, nullptr},    {{4, 3}, lowerRight}, {{5, 3}, right},
    };
    for (const auto& [q, b] : expected) {
        EXPECT_EQ(cell(q.column, q.row), b) << "cell " << q.column << "," << q.row;
        if (!b) continue;
        EXPECT_EQ(b->column, q.column);
        EXPECT_EQ(b->row, q.row);
        const eng::Vec2 centre = level()->metrics.cellCentre({q.row, q.column});
        EXPECT_NEAR(b->position().x, centre.x, 0.01) << "on screen too";
        EXPECT_NEAR(b->position().y, centre.y, 0.01);
    }
    EXPECT_EQ(cell(5, 2), gear) << "the gear keeps its cell";
    EXPECT_FLOAT_EQ(gear->rotation(), 60);
    EXPECT_EQ(grid()[2], (std::vector<int>{-1, -1, -1, -1, -1, 15, 2, -1, -1, -1, -1}));
}

// ---- Reaper ring --------------------------------------------------------------------

using ReaperRing = LevelScenario;

TEST_F(ReaperRing, EveryShotMovesTheOuterRingOneCellClockwise) {
    // The reaper at (4, 3) covers its six neighbours. The twelve cells two out
    // from it, counter-clockwise from the right, carry colours that repeat
    // every six cells, so no three of a colour ever touch.
    const std::vector<ColumnRow> ring = {{6, 3}, {6, 2}, {5, 1}, {4, 1}, {3, 1}, {3, 2},
                                         {2, 3}, {3, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 4}};
    const int colours[] = {1, 2, 4, 5, 6, 7};
    std::vector<std::vector<int>> rows = {kTopRow, {}, {}, {0, 0, 0, 0, 32}, {}, {}, {}};
    for (size_t i = 0; i < ring.size(); ++i) {
        auto& row = rows[size_t(ring[i].row)];
        row.resize(11, 0);
        row[size_t(ring[i].column)] = colours[i % 6];
    }
    play(1, 10, rows, {8});
    auto& m = level()->board->level->bubbleMatrix;
    std::vector<Bubble*> before;
    for (ColumnRow q : ring) before.push_back(m[size_t(q.row)][size_t(q.column)]);
    for (size_t i = 0; i < ring.size(); ++i) ASSERT_NE(before[i], nullptr) << "ring cell " << i;

    shootAt(9, 1);  // far from the reaper
    ASSERT_EQ(at(9, 1), 8);
    seconds(1);  // the half-second moves on screen
    // Each ring bubble moves to the previous cell; the first to the last.
    for (size_t i = 0; i < ring.size(); ++i) {
        const ColumnRow q = ring[i];
        Bubble* expected = before[(i + 1) % ring.size()];
        EXPECT_EQ(m[size_t(q.row)][size_t(q.column)], expected) << "ring cell " << q.column << "," << q.row;
        EXPECT_EQ(expected->column, q.column);
        EXPECT_EQ(expected->row, q.row);
        const eng::Vec2 centre = level()->metrics.cellCentre({q.row, q.column});
        EXPECT_NEAR(expected->position().x, centre.x, 0.01) << "on screen too";
        EXPECT_NEAR(expected->position().y, centre.y, 0.01);
    }
    EXPECT_EQ(at(4, 3), kind::Reaper) << "the reaper and its covers stay";
    for (ColumnRow q :
         {ColumnRow{5, 3}, ColumnRow{5, 2}, ColumnRow{4, 2}, ColumnRow{3, 3}, ColumnRow{4, 4}, ColumnRow{5, 4}})
        EXPECT_EQ(at(q.column, q.row), kind::Placeholder);
    EXPECT_EQ(level()->targetCount, 0);
}

// ---- Reaper cage ---------------------------------------------------------------------

// The reaper at (4, 3) under its six covers; a shot lands at (4, 5) touching
// the covers (4, 4) and (5, 4). Only a shot of the covers' colour breaks the
// cage; any other leaves reaper and covers whole, and stays on the board (the
// ring moves it a cell on).
class ReaperCage : public LevelScenario, public ::testing::WithParamInterface<int> {};

TEST_P(ReaperCage, BreaksOnlyForAShotOfTheCoversColour) {
    const int colour = GetParam();
    constexpr int coverColour = kind::Placeholder - kind::kPerCategory * category::Covered;
    const std::vector<ColumnRow> covers = {{5, 3}, {5, 2}, {4, 2}, {3, 3}, {4, 4}, {5, 4}};
    play(1, 10, {kTopRow, {}, {}, {0, 0, 0, 0, kind::Reaper}, {}, {}, {}}, {colour});
    LevelScreen* levelScreen = level();
    ASSERT_EQ(levelScreen->board->level->target, 1);
    for (ColumnRow q : covers) ASSERT_EQ(at(q.column, q.row), kind::Placeholder);

    shootAt(4, 5);
    auto& reapers = levelScreen->board->level->reaperCells;
    if (colour == coverColour) {
        EXPECT_EQ(levelScreen->targetCount, 1) << "the cage broke";
        EXPECT_EQ(at(4, 3), kind::Empty);
        for (ColumnRow q : covers) EXPECT_EQ(at(q.column, q.row), kind::Empty) << "cover " << q.column << "," << q.row;
        EXPECT_TRUE(reapers.empty());
        return;
    }
    EXPECT_EQ(levelScreen->targetCount, 0) << "the cage holds";
    EXPECT_EQ(at(4, 3), kind::Reaper);
    for (ColumnRow q : covers)
        EXPECT_EQ(at(q.column, q.row), kind::Placeholder) << "cover " << q.column << "," << q.row;
    EXPECT_EQ(reapers, (std::vector<Cell>{{3, 4}}));
    int shots = 0;
    const std::vector<std::vector<int>> now = grid();
    for (size_t r = 1; r < now.size(); ++r) shots += count(now[r], colour);
    EXPECT_EQ(shots, 1) << "the shot stays on the board";
    EXPECT_EQ(sceneName(), "level");
}

INSTANTIATE_TEST_SUITE_P(ShotColour, ReaperCage, ::testing::Range(0, kind::kColourCount),
                         [](const ::testing::TestParamInfo<int>& p) { return "Colour" + std::to_string(p.param); });

// ---- Bunny mother ------------------------------------------------------------------

class BunnyMother : public LevelScenario, public ::testing::WithParamInterface<int> {};

TEST_P(BunnyMother, AnswersTheSizeOfTheBurst) {
    // A line of colour-1 bubbles in row 1 from column 0; the shot of colour 1
    // lands at its end and makes a group of `size`.
    const int size = GetParam();
    std::vector<int> row(11, 0);
    for (int c = 0; c < size - 1; ++c) row[size_t(c)] = 1;
    play(1, 10, {kTopRow, row, {}}, {1, 2});
    auto* bunny = dynamic_cast<eng::SkeletonNode*>(level()->childByName("bunnymother"));
    ASSERT_NE(bunny, nullptr);
    seconds(3.5);  // the opening "idle-1" has played past any queued delay
    ASSERT_EQ(bunny->currentAnimation(0), "idle-1");

    LevelScreen* levelScreen = level();
    const eng::Vec2 target = level()->metrics.cellCentre({1, size - 1});
    const eng::Vec2 world = levelScreen->board->bubbleLayer->toWorldSpace(target);
    runner().touchDown(world);
    runner().touchUp(world);
    // Frame by frame: when the shot lands, and which animations follow when.
    int frame = 0, landed = -1;
    bool flying = false;
    std::vector<std::pair<std::string, int>> shown;
    std::string last = bunny->currentAnimation(0);
    for (; frame < 8 * 60; ++frame) {
        runner().stepFrames(1);
        if (!levelScreen->shotsInFlight.empty()) flying = true;
        if (flying && landed < 0 && levelScreen->shotsInFlight.empty()) landed = frame;
        const std::string now = bunny->currentAnimation(0);
        if (now != last) shown.emplace_back(now, frame);
        last = now;
    }
    ASSERT_GE(landed, 0) << "the shot landed";
    EXPECT_EQ(at(size - 1, 1), -1) << "the group popped";

    std::vector<std::string> names;
    for (const auto& s : shown) names.push_back(s.first);
    if (size > 6) {
        EXPECT_EQ(names, (std::vector<std::string>{"hit", "idle"}));
    } else if (size >= 5) {
        EXPECT_EQ(names, (std::vector<std::string>{"idle-2", "idle-1"}));
    } else {
        EXPECT_TRUE(names.empty()) << "first change: " << (names.empty() ? "" : names.front());
    }
    if (shown.size() == 2) {
        EXPECT_LE(shown[0].second - landed, 1) << "the first answer starts as the shot lands";
        EXPECT_NEAR(shown[1].second - shown[0].second, 60, 1) << "the second one second later";
    }
}

INSTANTIATE_TEST_SUITE_P(GroupSize, BunnyMother, ::testing::Values(4, 5, 6, 7, 8),
                         [](const ::testing::TestParamInfo<int>& p) { return "Of" + std::to_string(p.param); });
