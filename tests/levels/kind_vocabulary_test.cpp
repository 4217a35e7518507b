// The level tools and the game read kind codes through one vocabulary: every
// kind a level file may hold is a bubble the game can categorise and draw.

#include "tools/levelkit/kinds.h"

#include "game/board/bubble.h"
#include "game/board/grid_neighbours.h"
#include "game/board/level.h"
#include "game/board/level_file.h"
#include "tests/game/game_fixture.h"
#include "tools/levelkit/hex_grid.h"

namespace {

using KindVocabulary = GameTest;

TEST_F(KindVocabulary, ToolsAndGameAgreeOnEveryKind) {
    for (int code = 0; code < kind::Placeholder; ++code) {
        Bubble* b = Bubble::create();
        b->setCellAndKind(0, 0, code);
        EXPECT_EQ(levels::categoryOf(code), b->category) << code;
        if (levels::isKnownKind(code)) {
            EXPECT_NE(Bubble::frameName(code % kind::kPerCategory, b->category), "") << code;
        }
    }
    EXPECT_EQ(levels::categoryOf(kind::Placeholder), category::Covered);
    EXPECT_EQ(levels::kindOfFileValue(0), kind::Empty);
    EXPECT_EQ(levels::fileValueOfKind(kind::Empty), 0);
}

// The tools walk the grid as the game does: the same six neighbours in the
// same order, on even and odd rows, wherever the game's grid has them.
TEST_F(KindVocabulary, ToolsWalkTheGridAsTheGameDoes) {
    LevelFile file;
    file.type = 1;
    file.cells.assign(6 * 11, kind::Empty);
    const Level level(file);
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 11; ++column) {
            const NeighbourCells game = grid::neighbourCells(level, {row, column});
            const auto tools = levels::neighboursOf({row, column});
            for (size_t d = 0; d < 6; ++d) {
                if (!game[d]) continue;  // outside the game's grid
                EXPECT_EQ(tools[d], *game[d]) << row << "," << column << " d" << d;
            }
        }
}

}  // namespace
