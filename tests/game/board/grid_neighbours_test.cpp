#include "game/board/grid_neighbours.h"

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

TEST_F(NeighboursTest, CellsOutsideTheGridAreMinusOne) {
    const Vec2 none{-1, -1};
    auto evenLeft = grid::neighbourCells(2, 0);
    EXPECT_EQ(evenLeft[2], none);
    EXPECT_EQ(evenLeft[3], none);
    EXPECT_EQ(evenLeft[4], none);
    EXPECT_EQ(evenLeft[0], Vec2(1, 2));
    auto oddRight = grid::neighbourCells(3, 10);
    EXPECT_EQ(oddRight[0], none);
    EXPECT_EQ(oddRight[1], none);
    EXPECT_EQ(oddRight[5], none);
    EXPECT_EQ(oddRight[4], Vec2(10, 4));
    auto top = grid::neighbourCells(0, 5);
    EXPECT_EQ(top[1], none);
    EXPECT_EQ(top[2], none);
    auto bottom = grid::neighbourCells(5, 5);
    EXPECT_EQ(bottom[4], none);
    EXPECT_EQ(bottom[5], none);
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
