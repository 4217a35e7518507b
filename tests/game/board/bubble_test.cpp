/*
 * Checks how a bubble's code yields its category and picture name, and what thawing leaves of it.
 * The tens of a code below 60 give the category and the units the variant, so 53 is category 5
 * with colour 3.
 */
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
        // frameName() takes the code within its category, hence the remainder; the category comes
        // from setCellAndKind() above.
        EXPECT_EQ(Bubble::frameName(unknown % kind::kPerCategory, b->category), "") << unknown;
    }
    EXPECT_EQ(Bubble::frameName(2, 7), "");
    EXPECT_EQ(Bubble::frameName(-3, 0), "") << "a negative code has no image";
}

TEST_F(BubbleTest, CodesOfSixtyAndAboveKeepTheirCategory) {
    Bubble* b = Bubble::create();
    // Sets category 3 first, so that the 60 that follows can be seen to change only the kind.
    b->setCellAndKind(0, 0, 31);
    b->setCellAndKind(0, 0, 60);
    EXPECT_EQ(b->category, 3);
    EXPECT_EQ(b->kind, kind::Placeholder);
}

TEST_F(BubbleTest, ThawingFrozenAndSpelledBubbles) {
    for (auto [code, colour] : std::vector<std::pair<int, int>>{{53, 3}, {44, 4}, {7, 7}}) {
        Bubble* b = Bubble::create();
        b->setCellAndKind(0, 0, code);
        // Thawing must drop child nodes too, even for 7, which is a plain colour already.
        b->addChild(eng::Node::create());
        b->thawToColour();
        EXPECT_EQ(b->kind, colour);
        EXPECT_EQ(b->category, 0);
        EXPECT_EQ(b->childCount(), 0u);
    }
}
