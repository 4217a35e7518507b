/*
 * Checks the conversion between cells and screen positions in both directions. Columns are 57
 * apart and rows 50, y grows upwards while row numbers grow downwards, and odd rows are shifted by
 * 28.5.
 */
#include "game/board/grid_metrics.h"

#include <gtest/gtest.h>

namespace {

// A level's metrics on a screen 1280 units high, the grid's left edge at 0.
GridMetrics onScreen() {
    GridMetrics m;
    m.screenHeight = 1280;
    return m;
}

}  // namespace

TEST(GridMetrics, CellCentresAndBack) {
    GridMetrics m = onScreen();
    // The top row's centres lie 125 below the top.
    const eng::Vec2 a = m.cellCentre({0, 0});
    const eng::Vec2 b = m.cellCentre({1, 0});
    EXPECT_FLOAT_EQ(a.x, 28.5f);
    EXPECT_FLOAT_EQ(a.y, 1280 - 125);
    EXPECT_FLOAT_EQ(b.x - a.x, 28.5f) << "odd rows sit half a cell to the right";
    EXPECT_FLOAT_EQ(a.y - b.y, 50);
    for (int offset : {0, 1}) {
        m.columnOffset = offset;
        for (int r = 0; r < 20; ++r)
            for (int c = 0; c < 15; ++c) {
                // cellAt() must undo the column offset that cellCentre() applied, or the trip back
                // would land one column off.
                ASSERT_EQ(m.cellAt(m.cellCentre({r, c})), (Cell{r, c})) << "column offset " << offset;
            }
    }
    m.columnOffset = 1;
    EXPECT_FLOAT_EQ(m.cellCentre({0, 0}).x, 28.5f - 57);
    m.columnOffset = 0;
    m.rotateRowOffset = 2;
    // The rotation offset moves the grid up by 57 a step, not by the row height of 50: 2 x 57 =
    // 114.
    EXPECT_FLOAT_EQ(m.cellCentre({0, 0}).y, 1280 - 125 + 114);
}

TEST(GridMetrics, PositionsAboveTheTopGiveRowZeroThenNegativeRows) {
    const GridMetrics m = onScreen();
    const float top = m.cellCentre({0, 0}).y;
    // The result is not clamped: 40 above the top centre is still row 0, but 120 above gives a
    // negative row, which must not be used as an index.
    EXPECT_EQ(m.cellAt({30, top + 40}).row, 0);
    EXPECT_LT(m.cellAt({30, top + 120}).row, 0);
}
