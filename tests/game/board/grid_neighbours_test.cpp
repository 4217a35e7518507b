#include "game/board/grid_neighbours.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "game/board/level_file.h"
#include "tests/game/game_fixture.h"

using eng::Vec2;

class NeighboursTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LevelFile::rows = 6;
        LevelFile::columns = 11;
    }
};

// A cell's neighbours are the cells whose centres lie one bubble away on the
// screen, in the header's direction order (0 right, then a sixth of a turn
// each, counter-clockwise); each has the cell back in the opposite direction.
// Where the grid ends, the neighbour is (-1, -1).
TEST_F(NeighboursTest, TheSixAdjacentCellsInDirectionOrderEachANeighbourBack) {
    const Vec2 none{-1, -1};
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 11; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            const Vec2 cell{float(column), float(row)};
            const Vec2 centre = Bubble::cellCentre(cell);
            const std::vector<Vec2> cells = grid::neighbourCells(row, column);
            ASSERT_EQ(cells.size(), 6u);
            std::set<std::pair<int, int>> named;
            for (size_t d = 0; d < 6; ++d) {
                if (cells[d] == none) continue;
                named.insert({int(cells[d].x), int(cells[d].y)});
                const Vec2 step = Bubble::cellCentre(cells[d]) - centre;
                EXPECT_NEAR(step.length(), 57, 1) << "direction " << d;
                const float degrees = std::atan2(step.y, step.x) * 180 / float(M_PI);
                EXPECT_NEAR(degrees < -1 ? degrees + 360 : degrees, 60.0f * float(d), 1) << "direction " << d;
                EXPECT_EQ(grid::neighbourCells(int(cells[d].y), int(cells[d].x))[(d + 3) % 6], cell)
                    << "direction " << d;
            }
            std::set<std::pair<int, int>> adjacent;
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 11; ++c) {
                    const float away = Bubble::cellCentre({float(c), float(r)}).distance(centre);
                    if (away > 0 && away < 60) adjacent.insert({c, r});
                }
            EXPECT_EQ(named, adjacent) << "every adjacent cell of the grid, and no other";
        }
}

TEST_F(NeighboursTest, BubbleListSkipsOutsideCellsButKeepsEmptyOnes) {
    BubbleMatrix m(6, std::vector<Bubble*>(11, nullptr));
    Bubble* b = Bubble::create();
    m[2][1] = b;
    auto list = grid::neighbourBubbles(m, 2, 0);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], nullptr);
}

TEST_F(NeighboursTest, ValidityAndOneStepCorrection) {
    EXPECT_TRUE(grid::isValidPosition({10, 5}));
    EXPECT_FALSE(grid::isValidPosition({-0.5f, 2}));
    EXPECT_FALSE(grid::isValidPosition({11, 2}));
    EXPECT_EQ(grid::corrected({-1, -1}), Vec2(0, 0));
    EXPECT_EQ(grid::corrected({11, 6}), Vec2(10, 6)) << "below the last row stays below";
    EXPECT_EQ(grid::corrected({-2, 3}), Vec2(-1, 3)) << "one step only";
}
