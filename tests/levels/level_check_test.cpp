// The level checker on small files: what is wrong is named, and sound files pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/levelkit/level_check.h"

namespace {

using levels::Problem;
using Rows = std::vector<std::vector<int>>;

// The grid as a file writes it: rows of file values, padded with empty cells.
std::string grid(const Rows& rows, int columns = 11) {
    // The comma goes before each cell but the first, when out is still empty. The inner loop runs
    // to columns, so cells past that in a longer row are dropped.
    std::string out;
    for (const auto& r : rows)
        for (int c = 0; c < columns; ++c)
            out += (out.empty() ? "" : ",") + std::to_string(c < int(r.size()) ? r[size_t(c)] : 0);
    return out;
}

// The cells go in as they are, so an empty string gives an empty array and a test can append a
// stray cell with a comma. The target is 0 in every file made here.
std::string levelText(int type, int moves, const std::string& cells) {
    return "{\"leveltype\":" + std::to_string(type) + ",\"target\":0,\"move\":" + std::to_string(moves) + ",\"a\":[" +
           cells + "]}";
}

// One full row of the 11-column grid. It must stay above kSound, which reads it: globals in one
// file are initialised in the order they are defined.
const std::vector<int> kFull(11, 1);

// The first error's message, or "" when there is none.
std::string firstError(const std::string& text) {
    // Warnings are skipped, so a test that uses this says nothing about them.
    for (const Problem& p : levels::checkLevelText(text))
        if (p.severity == Problem::Severity::Error) return p.message;
    return "";
}

// The name becomes the last part of the gtest name, so it must be unique and hold only letters,
// digits and underscores.
struct Case {
    const char* name;
    std::string text;
    const char* expected;  // part of the first error
};

class MalformedLevel : public ::testing::TestWithParam<Case> {};

TEST_P(MalformedLevel, IsRejectedWithAMessageNamingTheFault) {
    const Case& c = GetParam();
    const std::string error = firstError(c.text);
    // An accepted file gives an empty error, in which no expected text is found, so it fails here
    // too.
    EXPECT_NE(error.find(c.expected), std::string::npos) << "error: '" << error << "'";
}

const std::string kSound = grid({kFull, {2, 2, 3, 3}});

// Several cases build on kSound's 22 cells: one more makes 23, not a multiple of 11, and rows of
// 15 would leave 7 over. In UnknownKind the 19 is at index 12 of the array, 11 + 1, hence row 1,
// column 1. In TopCellsThatNeverClear the two 10s leave nine top cells that can clear.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedLevel,
    ::testing::Values(
        Case{"NotJson", "{\"leveltype\":1,,}", "not valid JSON"}, Case{"NoObject", "[1, 2, 3]", "no JSON object"},
        Case{"NestedTooDeep", "{\"leveltype\":1,\"a\":" + std::string(1000000, '[') + "}", "not valid JSON"},
        Case{"MissingType", "{\"target\":0,\"move\":3,\"a\":[1]}", "missing \"leveltype\""},
        Case{"MissingGrid", "{\"leveltype\":1,\"target\":0,\"move\":3}", "missing \"a\""},
        Case{"MovesNotAWholeNumber", "{\"leveltype\":1,\"target\":0,\"move\":2.5,\"a\":[1]}", "\"move\" must be"},
        Case{"GridNotAnArray", "{\"leveltype\":1,\"target\":0,\"move\":3,\"a\":7}", "\"a\" must be an array"},
        Case{"CellNotAWholeNumber", "{\"leveltype\":1,\"target\":0,\"move\":3,\"a\":[1,\"x\"]}", "\"a\"[1]"},
        Case{"UnknownType", levelText(4, 20, kSound), "must be 1, 2 or 3"},
        Case{"NoMoves", levelText(1, 0, kSound), "at least one move"},
        Case{"EmptyGrid", levelText(1, 20, ""), "no grid"},
        Case{"LessThanOneRow", levelText(1, 20, "1,2,3"), "less than one row of 11"},
        Case{"PartRow", levelText(1, 20, kSound + ",1"), "not a whole number of rows of 11"},
        Case{"RotatingNeedsFifteen", levelText(3, 20, kSound), "rows of 15"},
        Case{"UnknownKind", levelText(1, 20, grid({kFull, {2, 19}})), "unknown kind 19 at (row 1, column 1)"},
        Case{"SpelledColourNine", levelText(1, 20, grid({kFull, {49}})), "unknown kind 49"},
        Case{"PlaceholderInFile", levelText(1, 20, grid({kFull, {60}})), "unknown kind 60"},
        Case{"RotatingWithoutAnchor", levelText(3, 20, grid({{}, {0, 0, 0, 0, 0, 0, 0, 1, 1}, {}}, 15)),
             "needs an anchor"},
        Case{"PivotWithoutNeighbours",
             levelText(3, 20, grid({{}, {0, 0, 0, 0, 0, 0, 0, 12}, {}, {0, 0, 0, 0, 1, 1, 1}}, 15)), "no neighbours"},
        Case{"FreeTheBunnyWithoutCages", levelText(2, 20, kSound), "needs a bunny cage"},
        Case{"ReaperAtTheEdge", levelText(1, 20, grid({kFull, {32, 0, 1}, {}})), "does not fit"},
        Case{"ReaperOnTheBottomRow", levelText(1, 20, grid({kFull, {}, {0, 0, 0, 32}})), "outside the grid"},
        Case{"BigCagesOverlap", levelText(2, 20, grid({kFull, {1, 1}, {1, 1, 31, 0, 31}, {}})), "overlaps"},
        Case{"TargetMetBeforeTheFirstShot", levelText(1, 20, grid({{1, 1, 1, 1}, kFull})), "before the first shot"},
        Case{"TopCellsThatNeverClear", levelText(1, 20, grid({{1, 10, 1, 1, 1, 1, 1, 1, 10, 1, 1}, kFull})),
             "2 bubbles that no match clears"},
        Case{"NoColours", levelText(2, 20, grid({std::vector<int>(11, 10), {10, 30, 10}})), "no colour bubble"}),
    [](const ::testing::TestParamInfo<Case>& param) { return param.param.name; });

// Checking for an empty list rules out warnings too, which firstError would let through.
TEST(SoundLevel, PassesWithoutProblems) {
    EXPECT_TRUE(levels::checkLevelText(levelText(1, 30, kSound)).empty());
    // The game's own reader ignores whatever follows the object.
    EXPECT_TRUE(levels::checkLevelText(levelText(1, 30, kSound) + ",\ngarbage").empty());
    EXPECT_TRUE(levels::checkLevelText(levelText(2, 30, grid({kFull, {1, 1, 30, 1}, {}}))).empty());
    // The 12 sits at row 2, column 7, the middle of 15 columns, with bubbles on both sides and
    // above, so it has the neighbours that PivotWithoutNeighbours lacks.
    const std::string rotating = grid({{}, {0, 0, 0, 0, 0, 0, 1, 1, 2}, {0, 0, 0, 0, 0, 0, 1, 12, 2}, {}}, 15);
    EXPECT_TRUE(levels::checkLevelText(levelText(3, 30, rotating)).empty());
}

TEST(SoundLevel, BigBubblesThatFitPass) {
    // The covered cells may be empty or hold bubbles: the game covers them either way.
    const std::string reaper = grid({kFull, {1, 0, 0, 1}, {1, 0, 32, 0, 1}, {1, 0, 0, 1}, {}});
    EXPECT_EQ(firstError(levelText(1, 30, reaper)), "");
    // Here the cells round the 33 hold bubbles, while those round the 32 above are empty. The 33
    // is also the only cage, so it alone must meet the need of a type 2 level.
    const std::string base = grid({kFull, {1, 1, 1}, {1, 1, 33, 1}, {1, 1, 1}, {}});
    EXPECT_EQ(firstError(levelText(2, 30, base)), "");
}

// Ten clearable cells of 11 are enough, where the nine left by two stones in
// TopCellsThatNeverClear are not.
TEST(SoundLevel, OneStoneInTheTopRowLeavesTenCellsToClear) {
    EXPECT_EQ(firstError(levelText(1, 30, grid({{1, 10, 1, 1, 1, 1, 1, 1, 1, 1, 1}, kFull}))), "");
}

TEST(DoubtfulLevel, AGearBesideThePivotIsAWarningOnly) {
    // This is the sound rotating grid with a 15 in place of the 1 at row 2, column 6, so the one
    // problem comes from that cell.
    const std::string rotating = grid({{}, {0, 0, 0, 0, 0, 0, 1, 1, 2}, {0, 0, 0, 0, 0, 0, 15, 12, 2}, {}}, 15);
    const auto problems = levels::checkLevelText(levelText(3, 30, rotating));
    // ASSERT stops the test here, since the lines below read problems[0].
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].severity, Problem::Severity::Warning);
    EXPECT_NE(problems[0].message.find("gear"), std::string::npos);
    EXPECT_FALSE(levels::hasErrors(problems));
}

}  // namespace
