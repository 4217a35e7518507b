// The rotating level: how far and which way a hit turns the grid, the wall
// check at the edges of the play area, and the bottom moving down as the grid
// grows.
//
// Geometry of a type 3 level on the 768 x 1365 screen: the grid is lifted by
// three rows and shifted three columns left, so a cell (c, r) has its centre
// at x = 57c - 114.75 (even r) or 57c - 86.25 (odd r) and y = 1411 - 50r. The
// wall lines are x = 0 on the left, x = 711.5 on the right (the design
// rectangle of 11 x 57 + 28 units centred on x = 384) and y = 1265 at the top,
// each caught within 30 units, and y = 50 x rowGap at the bottom, caught
// within 40.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/bubble_kind.h"
#include "game/cannon/bubble_cannon.h"
#include "game/platform/sound_player.h"
#include "game/variants/rotate_level.h"
#include "tests/game/gameplay/level_scenario.h"

namespace {

constexpr int kPivotColumn = 8, kPivotRow = 11;

// Rows of a type 3 level with the pivot at (8, 11).
std::vector<std::vector<int>> pivotRows(int count) {
    std::vector<std::vector<int>> rows(size_t(count), std::vector<int>(15, 0));
    rows[kPivotRow][kPivotColumn] = 12;
    return rows;
}

eng::Vec2 worldOf(const eng::Node* n) { return n->parent()->toWorldSpace(n->position()); }

}  // namespace

class RotatingLevel : public LevelScenario {
protected:
    RotateLevel* rotating() const { return dynamic_cast<RotateLevel*>(level()); }
    // The bubble in a cell, or null (also for a cell beyond the grid).
    Bubble* cell(int column, int row) const { return level()->board->level->bubbleAt({row, column}); }
    float turn() const { return level()->board->bubbleLayer->rotation(); }
    // Fires straight up from the cannon: such a shot turns nothing.
    void shootStraightUp() {
        const eng::Vec2 cannon = level()->cannon->position();
        shootToward({cannon.x, cannon.y + 600});
    }
};

TEST_F(RotatingLevel, AHitTurnsTheGridByHalfTheSidewaysPartOfItsDistance) {
    // The shot S strikes the pivot A itself (so the struck bubble is A too),
    // from 100 units away (200 for the last case), moving with a horizontal
    // component c of 0.6 (0.8 for the last). The turn is half of c x distance
    // in the engine's rotation sense, its sign by the side S strikes from and
    // by which way it moves.
    play(3, 10, pivotRows(16), {1, 2});
    RotateLevel* levelScreen = rotating();
    ASSERT_NE(levelScreen, nullptr);
    Bubble* pivot = cell(kPivotColumn, kPivotRow);
    ASSERT_NE(pivot, nullptr);
    struct Case {
        eng::Vec2 offset;     // S - A
        eng::Vec2 direction;  // of the shot, not normalised
        float turn;           // degrees
        const char* what;
    };
    const Case cases[] = {
        {{-60, 80}, {3, 4}, 30, "left of and above the pivot, moving right"},
        {{-60, 80}, {-3, 4}, 30, "left of and above the pivot, moving left"},
        {{-60, -80}, {3, 4}, -30, "left of and below the pivot, moving right"},
        {{-60, -80}, {-3, 4}, 30, "left of and below the pivot, moving left"},
        {{60, -80}, {3, 4}, -30, "right of and below the pivot, moving right"},
        {{60, -80}, {-3, 4}, 30, "right of and below the pivot, moving left"},
        {{60, 80}, {3, 4}, -30, "right of and above the pivot, moving right"},
        {{60, 80}, {-3, 4}, -30, "right of and above the pivot, moving left"},
        {{-60, 80}, {0, 4}, 0, "straight up"},
        {{-120, 160}, {4, 3}, 80, "twice as far, moving right more steeply"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const eng::Vec2 A = worldOf(pivot);
        Bubble* shot = Bubble::create();
        shot->setCellAndKind(-1, -1, 1);
        levelScreen->addChild(shot);
        shot->setPosition(levelScreen->toNodeSpace(A + k.offset));
        levelScreen->shootDirection = k.direction;
        const float before = turn();
        levelScreen->turnBoard({kPivotRow, kPivotColumn}, shot);
        shot->removeFromParent();
        EXPECT_FLOAT_EQ(turn(), before) << "the turn takes time";
        seconds(1);
        const float halfway = turn() - before;
        seconds(1.1);
        EXPECT_NEAR(turn() - before, k.turn, 1e-3);
        if (k.turn != 0) {
            EXPECT_GT(std::fabs(halfway), 0.5f * std::fabs(k.turn)) << "easing out: more than half by 1 s";
        }
        EXPECT_NEAR(levelScreen->shootDirection.length(), 1, 1e-5) << "the direction is normalised";
        EXPECT_NEAR(worldOf(pivot).distance(A), 0, 0.01) << "the grid turns about the pivot";
    }
}

TEST_F(RotatingLevel, AShotTurnsTheGridAsItStrikes) {
    // An arm hangs from the pivot (8, 11) through (9, 12), (10, 12), (11, 12)
    // to (11, 13); a shot up and to the right strikes (11, 13) from its lower
    // left, below the pivot: the grid turns back (a negative turn) by half of
    // c x the shot's distance from the pivot.
    std::vector<std::vector<int>> rows = pivotRows(16);
    rows[12][9] = rows[12][11] = 1;
    rows[12][10] = 2;
    rows[13][11] = 3;
    play(3, 10, rows, {4, 5});
    RotateLevel* levelScreen = rotating();
    ASSERT_NE(levelScreen, nullptr);
    const eng::Vec2 A = worldOf(cell(kPivotColumn, kPivotRow));
    const eng::Vec2 P = worldOf(cell(11, 13));
    const eng::Vec2 aim = levelScreen->toNodeSpace(P + eng::Vec2{-30, 0});
    runner().touchDown(levelScreen->toWorldSpace(aim));
    runner().touchUp(levelScreen->toWorldSpace(aim));
    // Follow the shot: it lands where it was after its last move.
    eng::Vec2 S;
    bool flying = false;
    for (int i = 0; i < 300; ++i) {
        runner().stepFrames(1);
        if (!levelScreen->shotsInFlight.empty()) {
            flying = true;
            S = worldOf(levelScreen->shotsInFlight.front());
        } else if (flying) {
            break;
        }
    }
    ASSERT_TRUE(flying);
    ASSERT_TRUE(levelScreen->shotsInFlight.empty()) << "the shot landed";
    ASSERT_LE((S - P).length(), 50) << "it struck (11, 13)";
    ASSERT_LT(S.x, P.x);
    ASSERT_LT(S.y, A.y);
    const float c = levelScreen->shootDirection.x;
    ASSERT_GT(c, 0.1f);
    settle();
    seconds(2.5);
    const float expected = -0.5f * c * (S - A).length();
    EXPECT_LT(expected, -10) << "a turn worth measuring";
    EXPECT_NEAR(turn(), expected, 0.01);
}

TEST_F(RotatingLevel, TheWallCheckDestroysBubblesOnTheWallLines) {
    // From the pivot (8, 11) arms reach every wall line: row 11 runs left to
    // (2, 11) (x 27.75) and right to (14, 11) (x 711.75); row 10 holds (2, 10)
    // (x -0.75) above (3, 10), and (14, 10) (x 683.25) above (13, 10);
    // column 8 runs up to row 3 (y 1261) and down to row 20 (y 411). The
    // cells one step inside, 54 to 61 units from each line, stay.
    std::vector<std::vector<int>> rows = pivotRows(22);
    for (int c = 2; c <= 14; ++c)
        if (c != kPivotColumn) rows[11][size_t(c)] = 1 + c % 2;
    rows[10][2] = rows[10][3] = rows[10][13] = rows[10][14] = 4;
    for (int r = 3; r <= 20; ++r)
        if (r != kPivotRow) rows[size_t(r)][kPivotColumn] = 5 + r % 2;
    play(3, 10, rows, {7});
    ASSERT_NE(rotating(), nullptr);
    const struct {
        int column, row;
        bool destroyed;
    } cells[] = {
        {2, 11, true},  {2, 10, true},  {3, 11, false},  {3, 10, false},   // left, x 0
        {14, 11, true}, {14, 10, true}, {13, 11, false}, {13, 10, false},  // right, x 711.5
        {8, 3, true},   {8, 4, false},                                     // top, y 1265
        {8, 20, true},  {8, 19, false},                                    // bottom, y 400
    };
    for (const auto& q : cells)
        EXPECT_EQ(cell(q.column, q.row) == nullptr, q.destroyed)
            << "cell " << q.column << "," << q.row << (q.destroyed ? " lies on a wall line" : " lies inside");
    // Destroyed, not kept on screen or dropped: no bubble is left on the grid
    // layer but those of the matrix.
    int onLayer = 0, inMatrix = 0;
    for (const eng::Node* n : level()->board->bubbleLayer->children())
        if (dynamic_cast<const Bubble*>(n)) ++onLayer;
    for (const auto& row : level()->board->level->bubbleMatrix)
        for (const Bubble* b : row) inMatrix += b ? 1 : 0;
    EXPECT_EQ(onLayer, inMatrix);
    EXPECT_EQ(level()->score, 0) << "nothing fell into a portal";
}

TEST_F(RotatingLevel, EveryGrowthAtTheBottomMovesTheBottomLineARowLower) {
    // A column hangs from the pivot down to (8, 19), the last row, 61 units
    // above the bottom line at y 400. Shots fired straight up land below it
    // in turn, at (9, 20), (8, 21), (9, 22), each 61 units above the line as
    // it stands after that shot's growth; with the line where it was they
    // would lie on it.
    std::vector<std::vector<int>> rows = pivotRows(20);
    for (int r = 12; r <= 19; ++r) rows[size_t(r)][size_t(r % 2 ? 8 : 9)] = 1 + r % 2;
    play(3, 10, rows, {5, 6});
    ASSERT_NE(rotating(), nullptr);
    ASSERT_EQ(level()->metrics.rowGap, 8);
    const int usable = level()->metrics.usableRows;
    const struct { int column, row; } landings[] = {{9, 20}, {8, 21}, {9, 22}};
    int growths = 0;
    for (const auto& q : landings) {
        shootStraightUp();
        ++growths;
        SCOPED_TRACE(growths);
        seconds(0.5);  // more wall checks
        EXPECT_EQ(level()->metrics.rowGap, 8 - growths);
        EXPECT_EQ(level()->metrics.usableRows, usable + growths);
        EXPECT_EQ(level()->board->level->bubbleMatrix.size(), size_t(20 + growths));
        EXPECT_NE(cell(q.column, q.row), nullptr) << "the shot at " << q.column << "," << q.row << " stays";
        EXPECT_NEAR(turn(), 0, 1e-3);
    }
    EXPECT_EQ(level()->board->level->movesLeft, 7);
}

// A shot whose own group pops does not touch the special bubble beside it, in
// the rotating level as in the scrolling one. From the pivot (8, 11) one arm
// runs (9, 12), (8, 13) in colour 1, the shot's colour: a shot straight up
// lands below it at (9, 14) and the three pop. The special sits at (10, 14),
// right of the shot, on a second arm (9, 11), (10, 12), (10, 13) that holds it
// once the group is gone; none of it has the shot's colour.
struct SpecialKind {
    const char* name;
    int kind;
};

void PrintTo(const SpecialKind& k, std::ostream* os) { *os << k.name; }

class RotatingPoppingShot : public RotatingLevel, public ::testing::WithParamInterface<SpecialKind> {};

TEST_P(RotatingPoppingShot, LeavesTheSpecialBubbleBesideItAlone) {
    const int special = GetParam().kind;
    std::vector<std::vector<int>> rows = pivotRows(16);
    rows[12][9] = rows[13][8] = 1;
    rows[11][9] = rows[12][10] = 2;
    rows[13][10] = 4;
    rows[14][10] = special;
    play(3, 10, rows, {1, 2});
    ASSERT_NE(rotating(), nullptr);
    Bubble* placed = cell(10, 14);
    ASSERT_NE(placed, nullptr);
    ASSERT_EQ(placed->kind, special);
    std::vector<std::vector<int>> expected = grid();

    shootStraightUp();
    seconds(1);                                       // wall checks
    expected[12][9] = expected[13][8] = kind::Empty;  // the group popped, the shot with it
    const std::vector<std::vector<int>> now = grid();
    ASSERT_EQ(now.size(), expected.size()) << "no row came or went";
    for (size_t r = 0; r < expected.size(); ++r)
        for (size_t c = 0; c < expected[r].size(); ++c)
            EXPECT_EQ(now[r][c], expected[r][c]) << "cell " << c << "," << r << ": but for the group, as it was";
    EXPECT_EQ(cell(10, 14), placed);
    std::vector<Sound> heard = sounds();
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (std::vector<Sound>{Sound::BubblePop, Sound::BubblePop, Sound::BubblePop, Sound::Shoot}));
    EXPECT_EQ(level()->score, 60) << "three pops of 20, nothing more";
    EXPECT_NEAR(turn(), 0, 1e-3) << "a shot straight up turns nothing";
}

INSTANTIATE_TEST_SUITE_P(Beside, RotatingPoppingShot,
                         ::testing::Values(SpecialKind{"Bomb", kind::Bomb}, SpecialKind{"Wood", kind::Wood},
                                           SpecialKind{"CrackedWood", kind::CrackedWood},
                                           SpecialKind{"Lazy", kind::Lazy}, SpecialKind{"Rainbow", kind::Rainbow},
                                           SpecialKind{"RowEliminator", kind::RowEliminator}),
                         [](const ::testing::TestParamInfo<SpecialKind>& p) { return std::string(p.param.name); });
