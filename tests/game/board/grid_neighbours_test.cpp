/*
 * Checks the six-neighbour lookup against plain geometry: the cells named by the grid must be the
 * ones whose centres lie about one bubble away on the screen. The level holds no bubbles, so most
 * checks turn on positions and bounds alone.
 */
#include "game/board/grid_neighbours.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/board/grid_metrics.h"
#include "game/board/level.h"
#include "game/board/level_file.h"
#include "tests/game/game_fixture.h"

using eng::Vec2;

namespace {

// An empty scrolling level of six rows.
LevelFile sixEmptyRows() {
    LevelFile file;
    file.type = 1;
    // The row count follows from the number of cells: type 1 has 11 columns, so 66 cells make six
    // rows.
    file.cells.assign(6 * 11, kind::Empty);
    return file;
}

}  // namespace

class NeighboursTest : public GameTest {
protected:
    // Built with the fixture object, before SetUp() starts the stage; with only empty cells there
    // is no bubble to create that early.
    Level level{sixEmptyRows()};
    GridMetrics metrics;
};

// A cell's neighbours are the cells whose centres lie one bubble away on the
// screen, in the header's direction order (0 right, then a sixth of a turn
// each, counter-clockwise); each has the cell back in the opposite direction.
// Where the grid ends, there is no neighbour.
TEST_F(NeighboursTest, TheSixAdjacentCellsInDirectionOrderEachANeighbourBack) {
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < 11; ++column) {
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            const Cell cell{row, column};
            const Vec2 centre = metrics.cellCentre(cell);
            const NeighbourCells cells = grid::neighbourCells(level, cell);
            std::set<std::pair<int, int>> named;
            for (size_t d = 0; d < 6; ++d) {
                if (!cells[d]) continue;
                named.insert({cells[d]->column, cells[d]->row});
                const Vec2 step = metrics.cellCentre(*cells[d]) - centre;
                // Sideways the step is exactly 57, diagonally sqrt(28.5² + 50²) = 57.55, hence the
                // tolerance of 1.
                EXPECT_NEAR(step.length(), 57, 1) << "direction " << d;
                const float degrees = std::atan2(step.y, step.x) * 180 / float(M_PI);
                // atan2 gives -180 to 180, so direction 4 comes out near -120 and becomes 240.
                // Testing against -1 rather than 0 keeps a rounding error in direction 0 from
                // turning into 360.
                EXPECT_NEAR(degrees < -1 ? degrees + 360 : degrees, 60.0f * float(d), 1) << "direction " << d;
                EXPECT_EQ(grid::neighbourCells(level, *cells[d])[(d + 3) % 6], cell) << "direction " << d;
            }
            std::set<std::pair<int, int>> adjacent;
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 11; ++c) {
                    const float away = metrics.cellCentre({r, c}).distance(centre);
                    // 60 lies between the longest neighbour step, 57.55, and the next nearest
                    // centres, about 99 away; away > 0 leaves out the cell itself.
                    if (away > 0 && away < 60) adjacent.insert({c, r});
                }
            EXPECT_EQ(named, adjacent) << "every adjacent cell of the grid, and no other";
        }
}

TEST_F(NeighboursTest, BubbleListSkipsOutsideCellsButKeepsEmptyOnes) {
    Bubble* b = Bubble::create();
    level.bubbleMatrix[2][1] = b;
    auto list = grid::neighbourBubbles(level, {2, 0});
    // Column 0 of an even row has neighbours only in directions 0, 1 and 5. Skipped cells close
    // the gap, so an index in this list is not a direction: list[2] is direction 5.
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], b);
    EXPECT_EQ(list[1], nullptr);
}

TEST_F(NeighboursTest, InsideAndOneStepCorrection) {
    EXPECT_TRUE(level.isInside({5, 10}));
    EXPECT_FALSE(level.isInside({2, -1}));
    EXPECT_FALSE(level.isInside({2, 11}));
    // Each coordinate moves at most one step, and a row below the grid is not moved at all, so the
    // result can still lie outside and needs isInside() before it is used as an index.
    EXPECT_EQ(grid::corrected(level, {-1, -1}), (Cell{0, 0}));
    EXPECT_EQ(grid::corrected(level, {6, 11}), (Cell{6, 10})) << "below the last row stays below";
    EXPECT_EQ(grid::corrected(level, {3, -2}), (Cell{3, -1})) << "one step only";
}
