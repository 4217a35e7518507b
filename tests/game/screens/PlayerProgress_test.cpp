/*
 * Checks the comma-separated text that star and score lists are stored as, and the way wins travel
 * through the shared settings and back. Progress lives in static members of PlanetPage, so it
 * outlasts a single test. Each store test therefore opens settings in its own folder and calls
 * loadProgress() before it looks at any value.
 */
#include "game/screens/PlayerProgress.h"

#include <gtest/gtest.h>

#include "engine/store/shared_settings.h"
#include "game/screens/PlanetPage.h"
#include "game/screens/WinLoose.h"
#include "tests/game/game_fixture.h"

using PlayerProgress::decodeInto;
using PlayerProgress::encode;

// The second argument sets how many entries are written: 360 entries need 359 commas, and none
// gives an empty text.
TEST(PlayerProgressText, EncodesEveryEntryWithCommasBetween) {
    std::vector<int> stars(360, 0);
    stars[0] = 2;
    const std::string text = encode(stars, 360);
    EXPECT_EQ(text.substr(0, 4), "2,0,");
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 359);
    EXPECT_EQ(text.back(), '0');
    EXPECT_EQ(encode(stars, 0), "");
    EXPECT_EQ(encode({-5, 12}, 2), "-5,12");
}

TEST(PlayerProgressText, DecodesPiecesIntoPlace) {
    struct Case {
        std::string text;
        std::vector<int> expected;
    };
    // Every case starts from three 7s, so a 7 in the result marks an entry that was left alone. In
    // the last case both numbers are too large for an int and stop at its limits.
    const std::vector<Case> cases = {
        {"", {7, 7, 7}},              // an empty text changes nothing
        {"1,2", {1, 2, 7}},           // fewer pieces update the leading entries
        {"1,2,", {1, 2, 7}},          // a trailing comma adds no piece
        {" 3,x,4y", {3, 0, 4}},       // blanks, letters, trailing junk
        {",,5", {0, 0, 5}},           // empty pieces read 0
        {"1,2,3,4,5,6", {1, 2, 3}},   // pieces beyond the list are dropped
        {"99999999999,-99999999999", {2147483647, -2147483648, 7}},
    };
    for (const Case& c : cases) {
        std::vector<int> values(3, 7);
        decodeInto(c.text, values);
        EXPECT_EQ(values, c.expected) << c.text;
    }
}

using ProgressStoreTest = GameTest;

TEST_F(ProgressStoreTest, WinsRecordOnceAndNeverLowerProgress) {
    eng::openSharedSettings((root / "data").string());
    PlanetPage::loadProgress();
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 1) << "first launch";
    WinLoose::recordWin(60, 900, 2);
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 61);
    WinLoose::recordWin(5, 100, 1);
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 61) << "replaying an older level never lowers it";
    WinLoose::recordWin(60, 400, 1);
    // Levels count from 1 and the lists from 0, so level 60 is entry 59. The weaker replay with
    // 400 points and 1 star leaves 900 and 2 in place.
    EXPECT_EQ(PlanetPage::levelBestScores[59], 900);
    EXPECT_EQ(PlanetPage::levelStars[59], 2);
    WinLoose::recordWin(360, 5000, 3);
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 61) << "winning 360 unlocks nothing";
    // A new run reads the same progress back.
    std::fill(PlanetPage::levelStars.begin(), PlanetPage::levelStars.end(), 0);
    eng::openSharedSettings((root / "data").string());
    PlanetPage::loadProgress();
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 61);
    // The stars were zeroed before the reload, so these values can only have come from the store.
    EXPECT_EQ(PlanetPage::levelStars[59], 2);
    EXPECT_EQ(PlanetPage::levelStars[359], 3);
    // The lists outlive this test and would carry its results into the next one.
    std::fill(PlanetPage::levelStars.begin(), PlanetPage::levelStars.end(), 0);
    std::fill(PlanetPage::levelBestScores.begin(), PlanetPage::levelBestScores.end(), 0);
}

TEST_F(ProgressStoreTest, DamagedStoredValuesNeitherCrashNorLockLevelOne) {
    eng::openSharedSettings((root / "data").string());
    eng::sharedSettings().setInt("unlockedLevels", -40);
    // 5000 commas make 5000 empty pieces, so the 3 and the text after it lie far beyond entry 360
    // and are dropped.
    eng::sharedSettings().setString("StarValues", std::string(5000, ',') + "3,garbage\x01");
    PlanetPage::loadProgress();
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 1);
    EXPECT_EQ(PlanetPage::levelStars.size(), 360u) << "the list keeps its 360 entries";
    eng::sharedSettings().setInt("unlockedLevels", 100000);
    PlanetPage::loadProgress();
    EXPECT_EQ(PlanetPage::unlockedLevelNo, 360);
}
