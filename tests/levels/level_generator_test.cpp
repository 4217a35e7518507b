// The level generator: the same seed makes the same files, every level it
// makes passes the checker, and the planets bring their kinds and colours.

#include <gtest/gtest.h>

#include <set>

#include "tools/levelkit/kinds.h"
#include "tools/levelkit/level_check.h"
#include "tools/levelkit/level_generator.h"

namespace {

using namespace levels;

// Comparing the formatted text covers everything that would be written to the file, not just the
// cells.
std::string made(int number, uint32_t seed) { return formatLevelFile(generateLevel(recipeFor(number), seed)); }

std::set<int> kindsIn(const LevelFile& level) { return {level.cells.begin(), level.cells.end()}; }

TEST(LevelGenerator, TheSameSeedMakesTheSameFiles) {
    // The sample takes at least one level from each of the six planets.
    for (int n : {1, 25, 61, 130, 199, 250, 333, 360}) EXPECT_EQ(made(n, 7), made(n, 7)) << "level " << n;
}

TEST(LevelGenerator, AnotherSeedMakesOtherLevels) {
    int differ = 0;
    // Each comparison adds 1 when the two texts differ, so 20 means that none of levels 25 to 44
    // came out the same under both seeds.
    for (int n = 25; n < 45; ++n) differ += made(n, 7) != made(n, 8);
    EXPECT_EQ(differ, 20);
}

TEST(LevelGenerator, EveryLevelPassesTheChecker) {
    for (int n = 1; n <= 360; ++n) {
        const LevelFile level = generateLevel(recipeFor(n), 2718);
        // Warnings count as well: the list must be empty, which is stricter than having no errors.
        // The fixed seed makes a failure repeatable.
        const auto problems = checkLevel(level);
        EXPECT_TRUE(problems.empty()) << "level " << n << ": " << (problems.empty() ? "" : problems[0].message);
        EXPECT_EQ(level.type, recipeFor(n).type) << "level " << n;
    }
}

TEST(LevelGenerator, EachPlanetMixesTheThreeTypes) {
    for (int planet = 1; planet <= 6; ++planet) {
        // Indexed by type, 1 to 3, so slot 0 stays unused.
        int count[4] = {};
        for (int n = (planet - 1) * 60 + 1; n <= planet * 60; ++n) ++count[recipeFor(n).type];
        for (int type = 1; type <= 3; ++type) EXPECT_GE(count[type], 5) << "planet " << planet << " type " << type;
    }
}

TEST(LevelGenerator, RotatingLevelsHangOnAnAnchorWithFifteenColumns) {
    for (int n = 1; n <= 360; ++n) {
        if (recipeFor(n).type != 3) continue;
        const LevelFile level = generateLevel(recipeFor(n), 2718);
        EXPECT_EQ(level.columns(), 15);
        EXPECT_TRUE(kindsIn(level).count(kind::Anchor)) << "level " << n;
    }
}

TEST(LevelGenerator, ThePlanetsBringTheirKinds) {
    // The first kind each planet brings, and a kind it has not brought yet.
    const struct {
        int planet, brings, notYet;
    } cases[] = {{1, kind::Bomb, kind::Stone},
                 {2, kind::Stone, kind::Hidden},
                 {3, kind::Hidden, kind::RowEliminator},
                 {4, kind::RowEliminator, kind::Absorber},
                 {5, kind::Absorber, -1}};
    for (const auto& c : cases) {
        // One level out of the sixty is enough to set either flag: the new kind need not be in
        // every level, but the later kind must be in none.
        bool brought = false, early = false;
        for (int n = (c.planet - 1) * 60 + 1; n <= c.planet * 60; ++n) {
            const std::set<int> kinds = kindsIn(generateLevel(recipeFor(n), 2718));
            brought |= kinds.count(c.brings) > 0;
            // Planet 5 has no later kind to look for, and its -1 is a marker, not a kind to search
            // the cells for.
            early |= c.notYet >= 0 && kinds.count(c.notYet) > 0;
        }
        EXPECT_TRUE(brought) << "planet " << c.planet;
        EXPECT_FALSE(early) << "planet " << c.planet;
    }
}

TEST(LevelGenerator, ColoursRiseFromThreeOnTheFirstPlanet) {
    auto colours = [](int n) {
        std::set<int> seen;
        // Kinds without a match colour give a negative value and are left out, so only colours
        // that can be matched are counted.
        for (int k : generateLevel(recipeFor(n), 2718).cells)
            if (matchColour(k) >= 0) seen.insert(matchColour(k));
        return int(seen.size());
    };
    EXPECT_LE(colours(26), 3);
    EXPECT_GE(colours(350), 5);
}

TEST(PlannedCurve, StaysWithinTheCurvesRules) {
    for (int n = 1; n <= 360; ++n) {
        // The floor drops after level 60, but the step rule below still binds there: with 0.8
        // planned for level 60, level 61 may not go under 0.5.
        EXPECT_GE(plannedWinRate(n), n <= 60 ? 0.8 : 0.25) << "level " << n;
        if (n > 1) {
            // Only falls are limited; a level may be easier than the one before by any amount.
            EXPECT_LE(plannedWinRate(n - 1) - plannedWinRate(n), 0.3) << "level " << n;
        }
    }
    EXPECT_GT(plannedWinRate(2), plannedWinRate(359));
}

}  // namespace
