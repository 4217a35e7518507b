// The level tools and the game read kind codes through one vocabulary: every
// kind a level file may hold is a bubble the game can categorise and draw.

#include "tools/levelkit/kinds.h"

#include "game/board/Bubble.h"
#include "tests/game/game_fixture.h"

namespace {

using KindVocabulary = GameTest;

TEST_F(KindVocabulary, ToolsAndGameAgreeOnEveryKind) {
    for (int code = 0; code < kind::Placeholder; ++code) {
        Bubble* b = Bubble::create();
        b->init_Bubble(0, 0, code);
        EXPECT_EQ(levels::categoryOf(code), b->category) << code;
        if (levels::isKnownKind(code)) {
            EXPECT_NE(Bubble::get_Bubble_ImageName(code % kind::PerCategory, b->category), "") << code;
        }
    }
    EXPECT_EQ(levels::categoryOf(kind::Placeholder), category::Covered);
    EXPECT_EQ(levels::kindOfFileValue(0), kind::Empty);
    EXPECT_EQ(levels::fileValueOfKind(kind::Empty), 0);
}

}  // namespace
