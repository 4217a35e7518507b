/*
 * Checks how a bubble's numeric code becomes a category and an image name, and how grid cells map
 * to screen points and back. Cells are written as (column, row). The mapping depends on static
 * offsets shared by all bubbles, which the tests set directly before calling the conversions, so
 * an offset left over from an earlier step shifts every later result.
 */
#include "game/board/Bubble.h"

#include "tests/game/game_fixture.h"

using BubbleTest = GameTest;

// That every kind's picture is a loaded frame is checked in a level
// (tests/game/gameplay/gameplay_test.cpp).
TEST_F(BubbleTest, CodesWithoutAPictureGiveNoImageName) {
    EXPECT_EQ(Bubble::get_Bubble_ImageName(9, category::Colour), Bubble::get_Bubble_ImageName(0, category::Colour))
        << "a level file's 9 is colour 0";
    // Each code is one past a named kind. init_Bubble works out the category, while the name
    // lookup wants the code within that category, hence the remainder.
    for (int unknown : {kind::CrackedWood + 1, kind::Absorber + 1, kind::Base + 1}) {
        Bubble* b = Bubble::create();
        b->init_Bubble(2, 3, unknown);
        EXPECT_EQ(Bubble::get_Bubble_ImageName(unknown % kind::PerCategory, b->category), "") << unknown;
    }
    EXPECT_EQ(Bubble::get_Bubble_ImageName(2, 7), "");
    EXPECT_EQ(Bubble::get_Bubble_ImageName(-3, 0), "") << "a negative code has no image";
}

TEST_F(BubbleTest, CodesOfSixtyAndAboveKeepTheirCategory) {
    Bubble* b = Bubble::create();
    // The first call puts the bubble in category 3; the second replaces image_Id and leaves the
    // category alone.
    b->init_Bubble(0, 0, 31);
    b->init_Bubble(0, 0, 60);
    EXPECT_EQ(b->category, 3);
    EXPECT_EQ(b->image_Id, 60);
}

// Thawing keeps the last digit as the colour, 53 giving 3, and drops the children. Code 7 is
// already a plain colour and keeps its value.
TEST_F(BubbleTest, ThawingFrozenAndSpelledBubbles) {
    for (auto [code, colour] : std::vector<std::pair<int, int>>{{53, 3}, {44, 4}, {7, 7}}) {
        Bubble* b = Bubble::create();
        b->init_Bubble(0, 0, code);
        b->addChild(eng::Node::create());
        b->freezedtoSimple();
        EXPECT_EQ(b->image_Id, colour);
        EXPECT_EQ(b->category, 0);
        EXPECT_EQ(b->childCount(), 0u);
    }
}

TEST_F(BubbleTest, CellCentresAndBack) {
    // Visible height 1280: the top row's centres lie 125 below the top.
    eng::Vec2 a = Bubble::calculate_Spritepos({0, 0});
    eng::Vec2 b = Bubble::calculate_Spritepos({0, 1});
    EXPECT_FLOAT_EQ(a.x, 28.5f);
    EXPECT_FLOAT_EQ(a.y, 1280 - 125);
    EXPECT_FLOAT_EQ(b.x - a.x, 28.5f) << "odd rows sit half a cell to the right";
    EXPECT_FLOAT_EQ(a.y - b.y, 50);
    // The way back has to undo both the column offset and the odd-row shift. The comparison is
    // exact, so the result must be whole numbers.
    for (int offset : {0, 1}) {
        Bubble::column_offset = offset;
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 15; ++c) {
                eng::Vec2 back = Bubble::getPosition_InGrid(Bubble::calculate_Spritepos({float(c), float(r)}), nullptr);
                ASSERT_EQ(back, eng::Vec2(float(c), float(r))) << "column offset " << offset;
            }
    }
    Bubble::column_offset = 1;
    EXPECT_FLOAT_EQ(Bubble::calculate_Spritepos({0, 0}).x, 28.5f - 57);
    Bubble::column_offset = 0;
    // Each unit lifts the grid by 57, the cell width, not by the 50 between rows: 2 gives 114.
    Bubble::rotateRowoffset = 2;
    EXPECT_FLOAT_EQ(Bubble::calculate_Spritepos({0, 0}).y, 1280 - 125 + 114);
}

// A row above the top would be centred 50 higher. A point 40 up is nearer to that centre yet still
// gives row 0; 120 up is well beyond it.
TEST_F(BubbleTest, PositionsAboveTheTopGiveRowZeroThenNegativeRows) {
    const float top = Bubble::calculate_Spritepos({0, 0}).y;
    EXPECT_EQ(Bubble::getPosition_InGrid({30, top + 40}, nullptr).y, 0);
    EXPECT_LT(Bubble::getPosition_InGrid({30, top + 120}, nullptr).y, 0);
}

// Every field starts away from its reset value, so the checks show which ones the reset writes and
// that the origin is left alone.
TEST_F(BubbleTest, ResetLeavesTheGridEdgeAndRestoresTheRowGap) {
    Bubble::BubbleGrid_OriginX = 56.75f;
    Bubble::ROW_GAP = 5;
    Bubble::rowOffset = 3;
    Bubble::column_rightoffset = 1;
    Bubble::resetStaticElements();
    EXPECT_EQ(Bubble::BubbleGrid_OriginX, 56.75f);
    EXPECT_EQ(Bubble::ROW_GAP, 8);
    EXPECT_EQ(Bubble::rowOffset, 0);
    EXPECT_EQ(Bubble::column_rightoffset, 0);
}
