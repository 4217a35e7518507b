#include "game/board/bubble.h"

#include "tests/game/game_fixture.h"

using BubbleTest = GameTest;

TEST_F(BubbleTest, KindCodesGiveCategoriesAndImages) {
    struct Case {
        int code;
        int category;
        std::string image;
    };
    const std::vector<Case> cases = {
        {0, 0, "0.png"},
        {9, 0, "0.png"},
        {8, 0, "8.png"},
        {10, 1, "hurdlebubble.png"},
        {11, 1, "emptybubble.png"},
        {13, 1, "bomb1.png"},
        {18, 1, "wood_crack.png"},
        {19, 1, ""},
        {20, 2, "r1.png"},
        {24, 2, "gabriz.png"},
        {25, 2, ""},
        {30, 3, "blur.png"},
        {33, 3, "base.png"},
        {34, 3, ""},
        {44, 4, "spelled.png"},
        {53, 5, "freezed.png"},
    };
    for (const Case& c : cases) {
        Bubble* b = Bubble::create();
        b->setCellAndKind(2, 3, c.code);
        EXPECT_EQ(b->category, c.category) << c.code;
        EXPECT_EQ(Bubble::frameName(c.code % 10, b->category), c.image) << c.code;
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

TEST_F(BubbleTest, NamedKindsShowTheirOwnImages) {
    struct Case {
        int kind;
        int category;
        std::string image;
    };
    const std::vector<Case> cases = {
        {kind::Stone, category::Obstacle, "hurdlebubble.png"},
        {kind::Hidden, category::Obstacle, "emptybubble.png"},
        {kind::Anchor, category::Obstacle, "emptybubble.png"},
        {kind::Bomb, category::Obstacle, "bomb1.png"},
        {kind::Lazy, category::Obstacle, "zombie1.png"},
        {kind::Gear, category::Obstacle, "wheel1.png"},
        {kind::Glass, category::Obstacle, "emptybubble.png"},
        {kind::Wood, category::Obstacle, "wood.png"},
        {kind::CrackedWood, category::Obstacle, "wood_crack.png"},
        {kind::RowEliminator, category::Power, "r1.png"},
        {kind::CannonBomb, category::Power, "cannonbomb.png"},
        {kind::Rainbow, category::Power, "rainbow.png"},
        {kind::Question, category::Power, "question.png"},
        {kind::Absorber, category::Power, "gabriz.png"},
        {kind::BunnyCage, category::Target, "blur.png"},
        {kind::BigCage, category::Target, "bottomforhexagon.png"},
        {kind::Reaper, category::Target, "reapercell.png"},
        {kind::Base, category::Target, "base.png"},
        {kind::Spelled + 3, category::Spelled, "spelled.png"},
        {kind::Frozen + 8, category::Frozen, "freezed.png"},
        {kind::kColourCount - 1, category::Colour, "8.png"},
    };
    for (const Case& c : cases) {
        Bubble* b = Bubble::create();
        b->setCellAndKind(0, 0, c.kind);
        EXPECT_EQ(b->category, c.category) << c.kind;
        EXPECT_EQ(Bubble::frameName(c.kind % kind::kPerCategory, b->category), c.image) << c.kind;
    }
}
