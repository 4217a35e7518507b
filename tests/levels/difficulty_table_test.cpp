// The difficulty table: written and read back, and the curve's rules.

#include <gtest/gtest.h>

#include "tools/levelkit/difficulty_table.h"

namespace {

using levels::CurveRow;

// With 16 games each win is worth 6.25 points, so the callers choose a win rate through `wins`.
// The means are exact in binary, and survive a round trip if their few decimals are written.
CurveRow rowOf(int level, int games, int wins) {
    CurveRow r;
    r.level = level;
    r.type = 1;
    r.moves = 20;
    r.games = games;
    r.wins = wins;
    r.meanMoves = 12.5;
    r.meanStars = 2.25;
    r.planned = 0.5;
    return r;
}

TEST(DifficultyTable, ReadsBackWhatItWrites) {
    const std::vector<CurveRow> rows = {rowOf(1, 16, 15), rowOf(2, 16, 8), rowOf(61, 16, 4)};
    auto parsed = levels::parseCurveTable(levels::formatCurveTable(rows));
    ASSERT_TRUE(std::holds_alternative<std::vector<CurveRow>>(parsed));
    const auto& back = std::get<std::vector<CurveRow>>(parsed);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].level, 61);
    // Planets hold sixty levels each, so level 61 is the first of planet 2.
    EXPECT_EQ(back[2].planet(), 2);
    EXPECT_EQ(back[1].wins, 8);
    EXPECT_DOUBLE_EQ(back[0].meanStars, 2.25);
}

// Means far beyond any real game's still write whole lines, so no row runs into the next.
TEST(DifficultyTable, ReadsBackRowsWithHugeMeans) {
    CurveRow huge = rowOf(1, 16, 15);
    huge.meanMoves = 1e300;
    huge.meanStars = -1e300;
    auto parsed = levels::parseCurveTable(levels::formatCurveTable({huge, rowOf(2, 16, 8)}));
    // The streamed std::get runs only when the assertion fails, which is when the variant does
    // hold the message. Evaluated on success it would throw.
    ASSERT_TRUE(std::holds_alternative<std::vector<CurveRow>>(parsed)) << std::get<std::string>(parsed);
    const auto& back = std::get<std::vector<CurveRow>>(parsed);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_DOUBLE_EQ(back[0].meanMoves, 1e300);
    EXPECT_EQ(back[1].level, 2);
    EXPECT_EQ(back[1].wins, 8);
}

TEST(DifficultyTable, NamesTheLineThatDoesNotRead) {
    const std::string good = levels::formatCurveTable({rowOf(1, 16, 15)});
    auto parsed = levels::parseCurveTable(good + "2\t1\t1\t20\t16\tmany\n");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_NE(std::get<std::string>(parsed).find("line 3"), std::string::npos);
    EXPECT_TRUE(std::holds_alternative<std::string>(levels::parseCurveTable("level\tother\n")));
    auto tooMany = levels::parseCurveTable(good + "2\t1\t1\t20\t16\t17\t1.0\t1\t1\t1\n");
    EXPECT_TRUE(std::holds_alternative<std::string>(tooMany)) << "more wins than games";
}

TEST(CurveRules, EachBreachIsReported) {
    // The rates sit on both sides of each limit. On the first planet 13 of 16 (81 %) passes and 12
    // of 16 (75 %) does not. Between neighbours a fall from 93.75 % to 68.75 %, 25 points, is
    // allowed, while one from 100 % to 62.5 % is a breach. Levels 100 and 102 may differ by 50
    // points because level 101 has no row between them.
    const struct {
        std::vector<CurveRow> rows;
        size_t breaches;
        const char* about;
    } cases[] = {
        {{rowOf(1, 16, 16), rowOf(2, 16, 13)}, 0, ""},
        {{rowOf(1, 16, 12)}, 1, "first planet"},
        {{rowOf(100, 16, 3)}, 1, "under 25"},
        {{rowOf(100, 16, 16), rowOf(101, 16, 10)}, 1, "falls from 100 % to 62 %"},
        {{rowOf(100, 16, 16), rowOf(102, 16, 8)}, 0, ""},  // not neighbours
        {{rowOf(100, 16, 15), rowOf(101, 16, 11)}, 0, ""},
    };
    for (const auto& c : cases) {
        const auto breaches = levels::curveBreaches(c.rows);
        // This must be an ASSERT: a wrong count ends the test before breaches[0] could be read
        // from an empty list.
        ASSERT_EQ(breaches.size(), c.breaches) << c.about;
        if (c.breaches) {
            EXPECT_NE(breaches[0].find(c.about), std::string::npos) << breaches[0];
        }
    }
}

}  // namespace
