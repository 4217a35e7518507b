/*
 * Checks the way from level text to LevelFile and on to Level. The reader tests cover cell
 * translation, row counts, trailing text and malformed values; the LevelTest cases then build a
 * Level from the file just read and check its matrix, target and lists of special cells. Both go
 * through read(), which overwrites the same file and leaves the result in the fixture.
 */
#include "game/board/level_file.h"

#include <optional>

#include "game/board/level.h"
#include "tests/game/game_fixture.h"

namespace {

// Makes a JSON array of count cells, all 1 except for an optional first value, which is included
// in the count: grid(15, "12") is a 12 and fourteen 1s.
std::string grid(int count, const std::string& first = "") {
    std::string a = first;
    for (int i = first.empty() ? 0 : 1; i < count; ++i) a += (a.empty() ? "" : ",") + std::string("1");
    return "[" + a + "]";
}

}  // namespace

class LevelReaderTest : public GameTest {
protected:
    // Reads the text as a level file of the game's data into `file`; false
    // (and `file` as no level) when it is no level at all.
    bool read(const std::string& text) {
        root.write("levelData/levelData1.json", text);
        std::optional<LevelFile> read = LevelFile::read("levelData/levelData1.json");
        // On failure an empty LevelFile replaces the earlier result, so a test that reads twice
        // never sees stale cells.
        file = read.value_or(LevelFile{});
        return read.has_value();
    }

    LevelFile file;
};

TEST_F(LevelReaderTest, TypeOneGridTranslatesCellValues) {
    std::string a = "[9,1,0";
    // Three values are already written, so this fills up to 33 cells, three rows of 11. On
    // reading, 9 becomes colour 0 and 0 becomes the empty cell, -1.
    for (int i = 3; i < 33; ++i) a += ",2";
    read("{\"leveltype\":1,\"target\":5,\"move\":20,\"a\":" + a + "]}");
    EXPECT_EQ(file.type, 1);
    EXPECT_EQ(file.target, 5);
    EXPECT_EQ(file.moves, 20);
    EXPECT_EQ(file.columns(), 11);
    EXPECT_EQ(file.rows(), 3);
    ASSERT_EQ(file.cells.size(), 33u);
    EXPECT_EQ(file.cells[0], 0);
    EXPECT_EQ(file.cells[1], 1);
    EXPECT_EQ(file.cells[2], -1);
}

TEST_F(LevelReaderTest, RowsAreWholeMultiplesOfTheColumns) {
    // 30 cells fill two rows of 11; the 8 left over make no row.
    read("{\"leveltype\":2,\"move\":9,\"a\":" + grid(30) + "}");
    EXPECT_EQ(file.rows(), 2);
    read("{\"leveltype\":3,\"move\":9,\"a\":" + grid(150) + "}");
    EXPECT_EQ(file.columns(), 15);
    EXPECT_EQ(file.rows(), 10);
}

TEST_F(LevelReaderTest, TrailingTextAfterTheLastBraceIsCutOff) {
    read("{\"leveltype\":1,\"move\":7,\"a\":" + grid(22) + "},\n garbage without braces");
    EXPECT_EQ(file.moves, 7);
    EXPECT_EQ(file.rows(), 2);
}

TEST_F(LevelReaderTest, MembersNestedTooDeepForAStackAreReadPast) {
    // A parser that recursed once per bracket would run out of stack here, so unknown members have
    // to be skipped without recursion.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    read("{\"leveltype\":1,\"move\":7,\"a\":" + grid(22) + ",\"notes\":" + deep + "}");
    EXPECT_EQ(file.moves, 7);
    EXPECT_EQ(file.rows(), 2);
}

TEST_F(LevelReaderTest, FilesThatAreNoJsonValueAreNoLevel) {
    // The first text ends in a brace, so cutting after the last one does not help: two objects in
    // a row are still no single value.
    for (const std::string& bad : {std::string("{\"leveltype\":2,\"move\":3}{\"move\":4}"), std::string("no braces"),
                                   std::string("{\"leveltype\":2,,}"), std::string("")})
        EXPECT_FALSE(read(bad)) << bad;
    EXPECT_FALSE(LevelFile::read("levelData/levelData999.json")) << "a missing file";
}

TEST_F(LevelReaderTest, MissingKeysAndStrangeValuesReadAsZero) {
    read("{\"move\":5}");
    EXPECT_EQ(file.type, 0);
    EXPECT_EQ(file.columns(), 0) << "type 0 has no columns";
    EXPECT_EQ(file.rows(), 0);
    EXPECT_TRUE(file.cells.empty());
    read("{\"leveltype\":\"one\",\"move\":2.9,\"a\":[1,\"x\",null,13.7,1e30]}");
    EXPECT_EQ(file.type, 0);
    EXPECT_EQ(file.moves, 2);
    // Fractions are cut off, 13.7 to 13. The string, the null and 1e30, too large for an int, read
    // as 0, and a 0 in the grid is an empty cell.
    EXPECT_EQ(file.cells, (std::vector<int>{1, -1, -1, 13, -1}));
}

using LevelTest = LevelReaderTest;

TEST_F(LevelTest, FillBuildsTheMatrixTargetsAndSpecialCells) {
    // Row 0: an empty top cell, a gear; row 1: two gears, an anchor; row 2: three reapers... of a type 1 level.
    std::vector<int> cells(33, 0);
    // Indices are row x 11 + column, so 11 + 4 is the cell in row 1, column 4.
    cells[1] = 15;
    cells[11 + 4] = 15;
    cells[11 + 5] = 12;
    cells[22 + 0] = 32;
    cells[22 + 3] = 32;
    cells[22 + 6] = 32;
    cells[22 + 9] = 5;
    std::string a;
    for (int v : cells) a += (a.empty() ? "" : ",") + std::to_string(v);
    read("{\"leveltype\":1,\"move\":20,\"a\":[" + a + "]}");
    Level level(file);
    EXPECT_EQ(level.target, 3) << "three reaper cells";
    EXPECT_EQ(level.maxScore, 700);
    EXPECT_EQ(level.movesLeft, 20);
    ASSERT_EQ(level.bubbleMatrix.size(), 3u);
    EXPECT_EQ(level.bubbleMatrix[0][0], nullptr);
    EXPECT_EQ(level.bubbleMatrix[2][9]->kind, 5);
    EXPECT_EQ(level.bubbleMatrix[2][9]->row, 2);
    // 1 + 11 = 12: the top row's columns count as anchors even where the cell is empty, as at
    // column 0.
    ASSERT_EQ(level.anchorCells.size(), 12u) << "the code-12 anchor, then every top-row column";
    EXPECT_EQ(level.anchorCells[0], (Cell{1, 5}));
    EXPECT_EQ(level.anchorCells[1], (Cell{0, 0}));
    EXPECT_EQ(level.gearCells, (std::vector<Cell>{{1, 4}, {0, 1}})) << "bottom row first";
    EXPECT_EQ(level.bigBubbleCells.size(), 4u);
    // The new row goes in at the end, below the others, and holds only nulls.
    level.addRow(1);
    EXPECT_EQ(level.bubbleMatrix.size(), 4u);
    for (Bubble* b : level.bubbleMatrix[3]) EXPECT_EQ(b, nullptr);
}

TEST_F(LevelTest, TargetsByType) {
    read("{\"leveltype\":1,\"move\":20,\"a\":" + grid(22) + "}");
    // With no code-32 cell to count, a type 1 target varies between 7 and 10, so the level is
    // built repeatedly to sample the range.
    for (int i = 0; i < 20; ++i) {
        Level l(file);
        EXPECT_GE(l.target, 7);
        EXPECT_LE(l.target, 10);
    }
    read("{\"leveltype\":2,\"move\":20,\"a\":[30,30,33,31,0,0,0,0,0,0,0]}");
    // In type 2 the four bubbles in the thirties, 30, 30, 33 and 31, are the target; the empty
    // cells add nothing.
    EXPECT_EQ(Level(file).target, 4);
    read("{\"leveltype\":3,\"move\":20,\"a\":" + grid(15, "12") + "}");
    Level rotating(file);
    EXPECT_EQ(rotating.target, 1);
    // Unlike type 1, a rotating level does not make its top row into anchors.
    EXPECT_EQ(rotating.anchorCells, (std::vector<Cell>{{0, 0}})) << "only its code-12 cell";
}
