/*
 * Checks the shared random source: a seed fixes the sequence, whole-number draws include both ends
 * of their range, and unit draws stay below 1.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <set>

TEST(SharedRandom, SameSeedSameDraws) {
    eng::seedSharedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(eng::randomInt(0, 8));
    eng::seedSharedRandom(42);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(eng::randomInt(0, 8), first[i]);
}

TEST(SharedRandom, DrawsStayInRangeAndCoverIt) {
    eng::seedSharedRandom(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = eng::randomInt(5, 10);
        ASSERT_GE(v, 5);
        ASSERT_LE(v, 10);
        seen.insert(v);
        float u = eng::randomUnit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(eng::randomInt(3, 3), 3);
}

// Pins the draw algorithm: a change here changes every recorded replay.
TEST(SharedRandom, DrawsAreStableAcrossBuilds) {
    eng::seedSharedRandom(1);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(eng::randomInt(0, 99));
    eng::seedSharedRandom(1);
    std::mt19937 reference(1);
    for (size_t i = 0; i < 8; ++i) {
        // 2^32 leaves 96 when divided by 100, so the top 96 raw values would favour the results 0
        // to 95. They are drawn again, and a replay depends on these extra draws too.
        std::mt19937::result_type v;
        do v = reference();
        while (v >= 4294967200u);  // 2^32 - 2^32 % 100
        EXPECT_EQ(got[i], int(v % 100));
    }
}
