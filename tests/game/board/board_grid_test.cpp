/*
 * Builds small levels from rows of file values and checks what the board grid makes of them:
 * dimensions, scrolling, the colour census, covered cells, gear rings, atoms, recolouring and
 * falling. build() writes the rows as JSON, reads them back through LevelFile and hangs a
 * BoardGrid on a new LevelScreen, so the reader's translation of values is part of each test. A
 * second build() in one test points hw_ at the new screen, and at() and the metrics then speak of
 * the new level.
 */
#include "game/board/board_grid.h"

#include "engine/physics/physics_body.h"
#include "game/board/level_file.h"
#include "game/gameplay/level_screen.h"
#include "tests/game/game_fixture.h"

using eng::Vec2;

// A grid manager on a bare gameplay layer (no HUD, no cannon) for a level
// given as rows of file values.
class GridManagerTest : public GameTest {
protected:
    // The grid goes while the runner still exists, since the base class destroys the runner. hw_
    // stays null if a test never calls build().
    void TearDown() override {
        if (hw_) hw_->board.reset();
        GameTest::TearDown();
    }
    // Short rows are padded with 0, which the reader turns into an empty cell, and values past the
    // last column are dropped. With type 1, {{41, 2}} becomes 41, 2 and nine zeros.
    BoardGrid& build(int type, const std::vector<std::vector<int>>& rows) {
        const int columns = type == 3 ? 15 : 11;
        std::string a;
        for (const auto& row : rows)
            for (int c = 0; c < columns; ++c)
                a += (a.empty() ? "" : ",") + std::to_string(c < int(row.size()) ? row[size_t(c)] : 0);
        root.write("l.json", "{\"leveltype\":" + std::to_string(type) + ",\"move\":5,\"a\":[" + a + "]}");
        const LevelFile file = LevelFile::read("l.json").value();
        hw_ = new LevelScreen(levelSetup(file));
        hw_->board = std::make_unique<BoardGrid>(hw_, file);
        return *hw_->board;
    }
    // Takes the column first, the reverse of Cell{row, column}. An empty cell gives null, and the
    // indices are not checked.
    Bubble* at(int column, int row) { return hw_->board->level->bubbleMatrix[size_t(row)][size_t(column)]; }

    LevelScreen* hw_ = nullptr;
};

TEST_F(GridManagerTest, GridDimensionsFollowTheScreenAndTheColumns) {
    build(1, {{1}});
    EXPECT_EQ(hw_->metrics.screenRows, 25) << "1280 units high";
    EXPECT_EQ(hw_->metrics.usableRows, 15);
    // 11 columns of 57 are 627 wide; half of that, cut to 313, and a quarter cell of 14.25 leave
    // 384 - 313 - 14.25 = 56.75. The first centre lies half a cell further, at 85.25.
    EXPECT_FLOAT_EQ(hw_->metrics.originX, 56.75f);
    EXPECT_FLOAT_EQ(hw_->metrics.cellCentre({0, 0}).x, 85.25f);
    EXPECT_FLOAT_EQ(hw_->frame.designRect.size.width, 655);
    build(3, {{12}});
    EXPECT_FLOAT_EQ(hw_->metrics.originX, 384 - 427 - 14.25f);
    EXPECT_FLOAT_EQ(hw_->frame.designRect.size.width, 883);
}

// With 15 usable rows, 18 rows hide 3; 12 rows give 0, not -3.
TEST_F(GridManagerTest, RowOffsetHidesTheRowsThatDoNotFit) {
    build(1, std::vector<std::vector<int>>(18, {1}));
    hw_->board->scrollToLowestRows();
    EXPECT_EQ(hw_->metrics.rowOffset, 3);
    build(1, std::vector<std::vector<int>>(12, {1}));
    hw_->board->scrollToLowestRows();
    EXPECT_EQ(hw_->metrics.rowOffset, 0);
}

// The bottom row is read first: 53 counts as colour 3, then comes 2, and 60 adds nothing. The top
// row's 41 adds 1, and its 2 is a repeat. Popping both 2s leaves 3 and 1, although the bubbles are
// still in the matrix.
TEST_F(GridManagerTest, CensusCountsVisibleColoursBottomUpWithoutRepeats) {
    BoardGrid& grid = build(1, {{41, 2}, {0, 0}, {53, 2, 60}});
    EXPECT_EQ(grid.coloursOnBoard(), (std::vector<int>{3, 2, 1}));
    at(1, 2)->isPopped = true;
    at(1, 0)->isPopped = true;
    EXPECT_EQ(grid.coloursOnBoard(), (std::vector<int>{3, 1}));
    hw_->metrics.rowOffset = 3;
    EXPECT_TRUE(grid.coloursOnBoard().empty()) << "rows above the screen are not looked at";
    BoardGrid& strange = build(1, {{75, 10, 27}});
    EXPECT_TRUE(strange.coloursOnBoard().empty()) << "no colour in strange codes or specials";
}

TEST_F(GridManagerTest, BigBubblesCoverTheirCells) {
    // A big cage in an odd row covers its six neighbours, colours included.
    build(2, {{}, {0, 2, 3, 31}, {0, 0, 0, 1}, {}});
    hw_->board->showBubbles();
    // These pairs are (column, row). Some of the cells held colours and others were empty, so
    // covering must also put bubbles where the matrix had null.
    for (Vec2 c : {Vec2{4, 1}, Vec2{4, 0}, Vec2{3, 0}, Vec2{2, 1}, Vec2{3, 2}, Vec2{4, 2}}) {
        Bubble* b = at(int(c.x), int(c.y));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->category, 6);
        EXPECT_EQ(b->kind, kind::Placeholder);
    }
    EXPECT_EQ(at(1, 1)->kind, 2) << "not a neighbour";
    // A base in an odd row covers the next column, rows above to below; in an even row, the previous one.
    build(2, {{}, {0, 0, 0, 33}, {0, 0, 0, 0, 0, 0, 33}, {}});
    hw_->board->showBubbles();
    // The first three cells belong to the base at column 3, row 1, the last three to the one at
    // column 6, row 2. The blank fourth row gives the second base a row 3 to cover.
    for (Vec2 c : {Vec2{4, 0}, Vec2{4, 1}, Vec2{4, 2}, Vec2{5, 1}, Vec2{5, 2}, Vec2{5, 3}})
        EXPECT_EQ(at(int(c.x), int(c.y))->kind, kind::Placeholder) << c.x << "," << c.y;
}

// Each gear has six neighbours. Leaving out the gears themselves and counting the shared cells (0,
// 3) and (2, 3) once gives 6 + 6 - 2 - 2 = 8. The empty cell (2, 2) is reported both in the ring
// and among the empties.
TEST_F(GridManagerTest, GearWalkTakesBothTouchingGearsAndEachEmptyCellOnce) {
    BoardGrid& grid = build(1, {{1, 1, 1, 1, 1, 1}, {0, 2, 15, 15, 2}, {2, 2, 0, 2, 2}});
    std::vector<Cell> ring, empties, gears;
    grid.collectGearRing(at(2, 1), ring, empties, gears);
    EXPECT_EQ(gears, (std::vector<Cell>{{1, 2}, {1, 3}}));
    EXPECT_EQ(std::count(empties.begin(), empties.end(), Cell{2, 2}), 1);
    EXPECT_EQ(std::count(ring.begin(), ring.end(), Cell{2, 2}), 1);
    std::vector<Cell> sorted = ring;
    // adjacent_find only compares elements side by side, so repeats must be sorted together first.
    std::sort(sorted.begin(), sorted.end(),
              [](Cell a, Cell b) { return a.row != b.row ? a.row < b.row : a.column < b.column; });
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each cell once";
    EXPECT_EQ(ring.size(), 8u) << "the cells around both gears";
}

// The list has a slot for each of the 11 columns, null where a bubble sits; the four gaps give the
// starting count of 4.
TEST_F(GridManagerTest, TypeOneTopCellsStartAsAtoms) {
    BoardGrid& grid = build(1, {{1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1}});
    grid.showBubbles();
    EXPECT_EQ(hw_->targetCount, 4);
    EXPECT_EQ(grid.level->atoms.size(), 11u);
    EXPECT_EQ(grid.level->atoms[0], nullptr);
    EXPECT_NE(grid.level->atoms[1], nullptr);
}

TEST_F(GridManagerTest, HiddenAndSpelledBubblesTakeColoursFromTheBoard) {
    BoardGrid& grid = build(1, {{5, 5, 11, 43, 7}});
    grid.revealAsColour(at(2, 0));
    EXPECT_EQ(at(2, 0)->category, 0);
    EXPECT_TRUE(at(2, 0)->kind == 5 || at(2, 0)->kind == 7 || at(2, 0)->kind == 3);
    // The colour is picked anew on each call, so one pass would prove little. The board offers 5,
    // 7 and the 3 of code 43, and the bubble keeps its category 4.
    for (int i = 0; i < 10; ++i) {
        grid.recolourSpelled();
        const int code = at(3, 0)->kind;
        EXPECT_EQ(at(3, 0)->category, 4);
        EXPECT_TRUE(code == 45 || code == 47 || code == 43) << code;
    }
    // A colour passed in is taken as given, even though no 6 is on the board.
    grid.revealAsColour(at(4, 0), 6);
    EXPECT_EQ(at(4, 0)->kind, 6);
}

TEST_F(GridManagerTest, NewBubblesAndFallingBodies) {
    BoardGrid& grid = build(1, {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}});
    grid.showBubbles();
    for (int i = 0; i < 20; ++i) {
        Bubble* b = grid.newColourBubble({2, 6});
        EXPECT_TRUE(b->kind == 2 || b->kind == 6);
        EXPECT_EQ(b->row, -1);
    }
    EXPECT_EQ(grid.newColourBubble({}) != nullptr, true) << "an empty list still gives a bubble";
    Bubble* left = at(0, 0);
    Bubble* right = at(10, 0);
    // The list form and the single-bubble form name their bodies differently, and the list form is
    // the one checked for a push towards the centre.
    grid.dropAsBodies(std::vector<Bubble*>{left, right});
    ASSERT_NE(left->physicsBody(), nullptr);
    EXPECT_EQ(left->physicsBody()->contactTestMask(), 256u);
    EXPECT_EQ(left->physicsBody()->name(), "physicsBubble");
    EXPECT_TRUE(left->isFalling);
    EXPECT_GT(left->physicsBody()->velocity().x, 0) << "left of the centre: pushed right";
    EXPECT_LT(right->physicsBody()->velocity().x, 0);
    EXPECT_GT(right->physicsBody()->velocity().y, 0) << "and up";
    EXPECT_FALSE(at(5, 0)->isFalling);
    grid.dropAsBodies(at(5, 0));
    EXPECT_EQ(at(5, 0)->physicsBody()->name(), "fallingbubble");
    EXPECT_TRUE(at(5, 0)->isFalling);
}
