#include "game/board/bubble.h"

#include "tests/game/game_fixture.h"

using BubbleTest = GameTest;

// That every kind's picture is a loaded frame is checked in a level
// (tests/game/gameplay/gameplay_test.cpp).
TEST_F(BubbleTest, CodesWithoutAPictureGiveNoImageName) {
    EXPECT_EQ(Bubble::frameName(9, category::Colour), Bubble::frameName(0, category::Colour))
        << "a level file's 9 is colour 0";
    for (int unknown : {kind::CrackedWood + 1, kind::Absorber + 1, kind::Base + 1}) {
        Bubble* b = Bubble::create();
        b->setCellAndKind(2, 3, unknown);
        EXPECT_EQ(Bubble::frameName(unknown % kind::kPerCategory, b->category), "") << unknown;
    }
    EXPECT_EQ(Bubble::frameName(2, 7), "");
    EXPECT_EQ(Bubble::frameName(-3, 0), "") << "a negative code has no image";
}

TEST_F(BubbleTest, CodesOfSixtyAndAboveKeepTheirCategory) {
    Bubble* b = Bubble::create();
    b->setCellAndKind(0, 0, 31);
    b->setCellAndKind(0, 0, 60);
    EXPECT_EQ(b->category, 3);
    EXPECT_EQ(b->kind, 60);
}

TEST_F(BubbleTest, ThawingFrozenAndSpelledBubbles) {
    for (auto [code, colour] : std::vector<std::pair<int, int>>{{53, 3}, {44, 4}, {7, 7}}) {
        Bubble* b = Bubble::create();
        b->setCellAndKind(0, 0, code);
        b->addChild(eng::Node::create());
        b->thawToColour();
        EXPECT_EQ(b->kind, colour);
        EXPECT_EQ(b->category, 0);
        EXPECT_EQ(b->childCount(), 0u);
    }
}

TEST_F(BubbleTest, CellCentresAndBack) {
    // Visible height 1280: the top row's centres lie 125 below the top.
    eng::Vec2 a = Bubble::cellCentre({0, 0});
    eng::Vec2 b = Bubble::cellCentre({0, 1});
    EXPECT_FLOAT_EQ(a.x, 28.5f);
    EXPECT_FLOAT_EQ(a.y, 1280 - 125);
    EXPECT_FLOAT_EQ(b.x - a.x, 28.5f) << "odd rows sit half a cell to the right";
    EXPECT_FLOAT_EQ(a.y - b.y, 50);
    for (int offset : {0, 1}) {
        Bubble::columnOffset = offset;
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 15; ++c) {
                eng::Vec2 back = Bubble::cellAt(Bubble::cellCentre({float(c), float(r)}));
                ASSERT_EQ(back, eng::Vec2(float(c), float(r))) << "column offset " << offset;
            }
    }
    Bubble::columnOffset = 1;
    EXPECT_FLOAT_EQ(Bubble::cellCentre({0, 0}).x, 28.5f - 57);
    Bubble::columnOffset = 0;
    Bubble::rotateRowOffset = 2;
    EXPECT_FLOAT_EQ(Bubble::cellCentre({0, 0}).y, 1280 - 125 + 114);
}

TEST_F(BubbleTest, PositionsAboveTheTopGiveRowZeroThenNegativeRows) {
    const float top = Bubble::cellCentre({0, 0}).y;
    EXPECT_EQ(Bubble::cellAt({30, top + 40}).y, 0);
    EXPECT_LT(Bubble::cellAt({30, top + 120}).y, 0);
}

TEST_F(BubbleTest, ResetLeavesTheGridEdgeAndRestoresTheRowGap) {
    Bubble::originX = 56.75f;
    Bubble::rowGap = 5;
    Bubble::rowOffset = 3;
    Bubble::rightColumnOffset = 1;
    Bubble::resetGridMetrics();
    EXPECT_EQ(Bubble::originX, 56.75f);
    EXPECT_EQ(Bubble::rowGap, 8);
    EXPECT_EQ(Bubble::rowOffset, 0);
    EXPECT_EQ(Bubble::rightColumnOffset, 0);
}
