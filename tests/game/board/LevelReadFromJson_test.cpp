/*
 * Feeds level texts through the JSON reader and checks what it stores, then what a Level builds
 * from that. The reader keeps its results in static fields, and a Level takes its cells, moves and
 * targets from them, so a text must be read before the Level is constructed. Cells form one flat
 * list, row after row, and the level type decides how many columns it is split into.
 */
#include "game/board/LevelReadFromJson.h"

#include "game/board/Level.h"
#include "tests/game/game_fixture.h"

namespace {

// Builds a JSON array of `count` cells, all 1 except an optional first one. A given first cell
// counts towards the total: grid(3, "12") is [12,1,1].
std::string grid(int count, const std::string& first = "") {
    std::string a = first;
    for (int i = first.empty() ? 0 : 1; i < count; ++i) a += (a.empty() ? "" : ",") + std::string("1");
    return "[" + a + "]";
}

}  // namespace

class LevelReaderTest : public GameTest {
protected:
    // The static fields outlive a test, so values from the previous one would otherwise show
    // through wherever a text leaves a field untouched.
    void SetUp() override {
        GameTest::SetUp();
        LevelReadFromJson::levelType = 0;
        LevelReadFromJson::total_column = 0;
        LevelReadFromJson::total_row = 0;
        LevelReadFromJson::totalMoves = 0;
        LevelReadFromJson::image_Id_List.clear();
    }
    // Overwrites the same file on each call, so one test can read several levels in turn.
    void read(const std::string& text) {
        root.write("levelData/levelData1.json", text);
        LevelReadFromJson::read_Json("levelData/levelData1.json");
    }
};

// Three cells plus thirty 2s make 33, or three rows of 11. In the stored list 9 becomes colour 0,
// and 0, an empty cell, becomes -1.
TEST_F(LevelReaderTest, TypeOneGridTranslatesCellValues) {
    std::string a = "[9,1,0";
    for (int i = 3; i < 33; ++i) a += ",2";
    read("{\"leveltype\":1,\"target\":5,\"move\":20,\"a\":" + a + "]}");
    EXPECT_EQ(LevelReadFromJson::levelType, 1);
    EXPECT_EQ(LevelReadFromJson::target, 5);
    EXPECT_EQ(LevelReadFromJson::totalMoves, 20);
    EXPECT_EQ(LevelReadFromJson::total_column, 11);
    EXPECT_EQ(LevelReadFromJson::total_row, 3);
    ASSERT_EQ(LevelReadFromJson::image_Id_List.size(), 33u);
    EXPECT_EQ(LevelReadFromJson::image_Id_List[0], 0);
    EXPECT_EQ(LevelReadFromJson::image_Id_List[1], 1);
    EXPECT_EQ(LevelReadFromJson::image_Id_List[2], -1);
}

// Thirty cells at 11 across are two full rows with 8 left over, and the remainder adds no row.
// Type 3 is 15 across, so 150 cells make 10 rows.
TEST_F(LevelReaderTest, RowsAreWholeMultiplesOfTheColumns) {
    read("{\"leveltype\":2,\"move\":9,\"a\":" + grid(30) + "}");
    EXPECT_EQ(LevelReadFromJson::total_row, 2);
    read("{\"leveltype\":3,\"move\":9,\"a\":" + grid(150) + "}");
    EXPECT_EQ(LevelReadFromJson::total_column, 15);
    EXPECT_EQ(LevelReadFromJson::total_row, 10);
}

TEST_F(LevelReaderTest, TrailingTextAfterTheLastBraceIsCutOff) {
    read("{\"leveltype\":1,\"move\":7,\"a\":" + grid(22) + "},\n garbage without braces");
    EXPECT_EQ(LevelReadFromJson::totalMoves, 7);
    EXPECT_EQ(LevelReadFromJson::total_row, 2);
}

// Parsing with one call per bracket would need 300000 nested calls here. The unused member has to
// be passed over without that, and the keys before it must still count.
TEST_F(LevelReaderTest, MembersNestedTooDeepForAStackAreReadPast) {
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    read("{\"leveltype\":1,\"move\":7,\"a\":" + grid(22) + ",\"notes\":" + deep + "}");
    EXPECT_EQ(LevelReadFromJson::totalMoves, 7);
    EXPECT_EQ(LevelReadFromJson::total_row, 2);
}

// Some of these texts carry a type or move count of their own, so a reader that stored values
// before the whole text had parsed would show up here. The first text has two objects, and cutting
// after the last brace does not mend it.
TEST_F(LevelReaderTest, BadFilesLeaveThePreviousLevelInPlace) {
    read("{\"leveltype\":1,\"move\":7,\"a\":" + grid(22) + "}");
    for (const std::string& bad : {std::string("{\"leveltype\":2,\"move\":3}{\"move\":4}"), std::string("no braces"),
                                   std::string("{\"leveltype\":2,,}"), std::string("")}) {
        read(bad);
        EXPECT_EQ(LevelReadFromJson::levelType, 1) << bad;
        EXPECT_EQ(LevelReadFromJson::totalMoves, 7) << bad;
        EXPECT_EQ(LevelReadFromJson::total_row, 2) << bad;
    }
    LevelReadFromJson::read_Json("levelData/levelData999.json");
    EXPECT_EQ(LevelReadFromJson::totalMoves, 7);
}

TEST_F(LevelReaderTest, MissingKeysAndStrangeValuesReadAsZero) {
    // With no type the column count stays at the 0 set in SetUp, so the row count must come out as
    // 0 without dividing by it.
    read("{\"move\":5}");
    EXPECT_EQ(LevelReadFromJson::levelType, 0);
    EXPECT_EQ(LevelReadFromJson::total_column, 0) << "type 0 leaves the columns as they were";
    EXPECT_EQ(LevelReadFromJson::total_row, 0);
    EXPECT_TRUE(LevelReadFromJson::image_Id_List.empty());
    // Fractions are cut, 2.9 to 2 and 13.7 to 13. Text, null and 1e30, which no int can hold,
    // count as 0, and a 0 cell is stored as -1.
    read("{\"leveltype\":\"one\",\"move\":2.9,\"a\":[1,\"x\",null,13.7,1e30]}");
    EXPECT_EQ(LevelReadFromJson::levelType, 0);
    EXPECT_EQ(LevelReadFromJson::totalMoves, 2);
    EXPECT_EQ(LevelReadFromJson::image_Id_List, (std::vector<int>{1, -1, -1, 13, -1}));
}

using LevelTest = LevelReaderTest;

TEST_F(LevelTest, FillBuildsTheMatrixTargetsAndSpecialCells) {
    // Row 0: an empty top cell, a gear; row 1: two gears, an anchor; row 2: three reapers... of a type 1 level.
    std::vector<int> cells(33, 0);
    // The index is row * 11 + column, so this gear is at column 1 of row 0 and the next at column
    // 4 of row 1.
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
    Level level(1, Level::CLEAR_TOP);
    EXPECT_EQ(level.levelTarget, 3) << "three reaper cells";
    EXPECT_EQ(level.maxScore, 700);
    EXPECT_EQ(level.movesLeft, 20);
    ASSERT_EQ(level.bubbleMatrix.size(), 3u);
    EXPECT_EQ(level.bubbleMatrix[0][0], nullptr);
    EXPECT_EQ(level.bubbleMatrix[2][9]->image_Id, 5);
    EXPECT_EQ(level.bubbleMatrix[2][9]->row, 2);
    // One anchor from code 12 plus the 11 columns of the top row. Column 0 is listed although its
    // cell is empty.
    ASSERT_EQ(level.anchorPositions.size(), 12u) << "the code-12 anchor, then every top-row column";
    EXPECT_EQ(level.anchorPositions[0], eng::Vec2(5, 1));
    EXPECT_EQ(level.anchorPositions[1], eng::Vec2(0, 0));
    EXPECT_EQ(level.gearPositions, (std::vector<eng::Vec2>{{4, 1}, {1, 0}})) << "bottom row first";
    EXPECT_EQ(level.bigBubblePositions.size(), 4u);
    // The new row is filled with null cells, and the reader's static row count grows along with
    // the matrix.
    level.addRow(1);
    EXPECT_EQ(level.bubbleMatrix.size(), 4u);
    EXPECT_EQ(LevelReadFromJson::total_row, 4);
    for (Bubble* b : level.bubbleMatrix[3]) EXPECT_EQ(b, nullptr);
}

TEST_F(LevelTest, TargetsByType) {
    read("{\"leveltype\":1,\"move\":20,\"a\":" + grid(22) + "}");
    // With no reaper cells to count, the target is picked from 7 to 10 and may differ between
    // Levels, so the range is checked repeatedly.
    for (int i = 0; i < 20; ++i) {
        Level l(1, Level::CLEAR_TOP);
        EXPECT_GE(l.levelTarget, 7);
        EXPECT_LE(l.levelTarget, 10);
    }
    // The four non-empty cells, codes 30, 31 and 33, each count towards the target.
    read("{\"leveltype\":2,\"move\":20,\"a\":[30,30,33,31,0,0,0,0,0,0,0]}");
    EXPECT_EQ(Level(2, Level::FREE_BUNNY).levelTarget, 4);
    // Fifteen cells fill one row of a type 3 level. Unlike CLEAR_TOP, the top row adds no anchors
    // here.
    read("{\"leveltype\":3,\"move\":20,\"a\":" + grid(15, "12") + "}");
    Level rotating(3, Level::ROTATING);
    EXPECT_EQ(rotating.levelTarget, 1);
    EXPECT_EQ(rotating.anchorPositions, (std::vector<eng::Vec2>{{0, 0}})) << "only its code-12 cell";
}
