#include "game/screens/progress.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>

#include "engine/store/shared_settings.h"
#include "game/screens/player_progress.h"
#include "tests/engine/store/fault_layer.h"
#include "tests/game/game_fixture.h"
#include "tests/support/captured_warnings.h"

using progress::decodeInto;
using progress::encode;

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
    const std::vector<Case> cases = {
        {"", {7, 7, 7}},             // an empty text changes nothing
        {"1,2", {1, 2, 7}},          // fewer pieces update the leading entries
        {"1,2,", {1, 2, 7}},         // a trailing comma adds no piece
        {" 3,x,4y", {3, 0, 4}},      // blanks, letters, trailing junk
        {",,5", {0, 0, 5}},          // empty pieces read 0
        {"1,2,3,4,5,6", {1, 2, 3}},  // pieces beyond the list are dropped
        {"99999999999,-99999999999", {2147483647, -2147483648, 7}},
    };
    for (const Case& c : cases) {
        std::vector<int> values(3, 7);
        decodeInto(c.text, values);
        EXPECT_EQ(values, c.expected) << c.text;
    }
}

class ProgressStoreTest : public GameTest {
protected:
    PlayerProgress player;
};

TEST_F(ProgressStoreTest, WinsRecordOnceAndNeverLowerProgress) {
    eng::openSharedSettings((root / "data").string());
    player.load(eng::sharedSettings());
    EXPECT_EQ(player.unlockedLevel, 1) << "first launch";
    player.recordWin(eng::sharedSettings(), 60, 900, 2);
    EXPECT_EQ(player.unlockedLevel, 61);
    player.recordWin(eng::sharedSettings(), 5, 100, 1);
    EXPECT_EQ(player.unlockedLevel, 61) << "replaying an older level never lowers it";
    player.recordWin(eng::sharedSettings(), 60, 400, 1);
    EXPECT_EQ(player.bestScores[59], 900);
    EXPECT_EQ(player.stars[59], 2);
    player.recordWin(eng::sharedSettings(), 360, 5000, 3);
    EXPECT_EQ(player.unlockedLevel, 61) << "winning 360 unlocks nothing";
    // A new run reads the same progress back.
    eng::openSharedSettings((root / "data").string());
    PlayerProgress again;
    again.load(eng::sharedSettings());
    EXPECT_EQ(again.unlockedLevel, 61);
    EXPECT_EQ(again.stars[59], 2);
    EXPECT_EQ(again.stars[359], 3);
}

TEST_F(ProgressStoreTest, DamagedStoredValuesNeitherCrashNorLockLevelOne) {
    eng::openSharedSettings((root / "data").string());
    eng::sharedSettings().setInt("unlockedLevels", -40);
    eng::sharedSettings().setString("StarValues", std::string(5000, ',') + "3,garbage\x01");
    player.load(eng::sharedSettings());
    EXPECT_EQ(player.unlockedLevel, 1);
    EXPECT_EQ(player.stars.size(), 360u) << "the list keeps its 360 entries";
    eng::sharedSettings().setInt("unlockedLevels", 100000);
    player.load(eng::sharedSettings());
    EXPECT_EQ(player.unlockedLevel, 360);
}

namespace {

struct Progress {
    int unlocked;
    int stars;  // of the level looked at
    int score;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "{unlocked " << p.unlocked << ", stars " << p.stars << ", score " << p.score << "}";
}

// The progress of one level as a new run of the game loads it.
Progress loadedFrom(const std::filesystem::path& data, int level) {
    eng::openSharedSettings(data.string());
    PlayerProgress loaded;
    loaded.load(eng::sharedSettings());
    return {loaded.unlockedLevel, loaded.stars[size_t(level - 1)], loaded.bestScores[size_t(level - 1)]};
}

std::string listText(const std::map<int, int>& entries) {
    std::vector<int> values(360, 0);
    for (const auto& [level, value] : entries) values[size_t(level - 1)] = value;
    return progress::encode(values, 360);
}

}  // namespace

class ProgressFileTest : public GameTest {
protected:
    PlayerProgress player;

    void TearDown() override {
        eng::openSharedSettings((root / "unused").string());
        GameTest::TearDown();
    }
    std::filesystem::path data() const { return root / "data"; }
    void writeSettings(const std::string& text) { root.write("data/settings.json", text); }
};

// The game is killed at every step of recording a win; the next run finds
// the win whole (stars, best score and the next level open) or not at all.
TEST_F(ProgressFileTest, AWinIsOnDiskWholeOrNotAtAll) {
    const Progress before{5, 0, 0}, after{6, 3, 700};
    int kills = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed at file call " + std::to_string(step));
        std::filesystem::remove_all(data());
        // A new run of the game, with what the folder holds.
        eng::openSharedSettings(data().string());
        player = PlayerProgress{};
        player.load(eng::sharedSettings());
        for (int level = 1; level <= 4; ++level) player.recordWin(eng::sharedSettings(), level, 100, 1);
        ASSERT_EQ(loadedFrom(data(), 5), before);

        FaultLayer layer;
        layer.stopAt(step);
        eng::openSharedSettings(data().string(), layer);
        player.load(eng::sharedSettings());
        player.recordWin(eng::sharedSettings(), 5, 700, 3);
        if (!layer.stopped()) {
            EXPECT_EQ(loadedFrom(data(), 5), after);
            break;
        }
        ++kills;
        const Progress found = loadedFrom(data(), 5);
        EXPECT_TRUE(found == before || found == after) << found;
    }
    EXPECT_GE(kills, 10);
}

// Two games on one data folder, each loaded before the other saved: every
// win of both is kept and nothing goes down.
TEST_F(ProgressFileTest, TwoGamesOnOneFolderKeepTheBestOfBoth) {
    eng::SettingsStore first((data() / "settings.json").string());
    eng::SettingsStore second((data() / "settings.json").string());
    std::vector<int> stars(360, 0), scores(360, 0);
    stars[9] = 2, scores[9] = 900, stars[3] = 1, scores[3] = 50;
    progress::save(first, 11, stars, scores);  // won up to level 10
    std::vector<int> otherStars(360, 0), otherScores(360, 0);
    otherStars[3] = 3, otherScores[3] = 40, otherStars[4] = 1, otherScores[4] = 70;
    progress::save(second, 6, otherStars, otherScores);  // a stale game wins 4 and 5

    EXPECT_EQ(loadedFrom(data(), 10), (Progress{11, 2, 900})) << "the unlocked level never goes down";
    EXPECT_EQ(loadedFrom(data(), 4), (Progress{11, 3, 50})) << "best stars and best score of each level";
    EXPECT_EQ(loadedFrom(data(), 5), (Progress{11, 1, 70}));
}

// Through the result page's recording: a win saved by another game after
// this one loaded stays, and shows here after this game's own win.
TEST_F(ProgressFileTest, AWinKeepsTheWinsAnotherGameSavedMeanwhile) {
    // A new run of the game, with what the folder holds.
    eng::openSharedSettings(data().string());
    player = PlayerProgress{};
    player.load(eng::sharedSettings());
    {
        eng::SettingsStore other((data() / "settings.json").string());
        std::vector<int> stars(360, 0), scores(360, 0);
        stars[29] = 3, scores[29] = 5000;
        progress::save(other, 31, stars, scores);
    }
    player.recordWin(eng::sharedSettings(), 2, 400, 2);
    EXPECT_EQ(player.unlockedLevel, 31);
    EXPECT_EQ(player.stars[29], 3);
    EXPECT_EQ(loadedFrom(data(), 30), (Progress{31, 3, 5000}));
    EXPECT_EQ(loadedFrom(data(), 2), (Progress{31, 2, 400}));
}

// A level with stars or a best score was won, so the level after it opens,
// whatever the stored unlocked level says (files saved before wins were
// written whole can hold a win without its unlock).
TEST_F(ProgressFileTest, ALevelWonOpensTheNextOnLoad) {
    struct Case {
        const char* what;
        int unlocked;
        std::map<int, int> stars, scores;
        int expected;
    };
    const std::vector<Case> cases = {
        {"stars beyond the unlocked level", 5, {{3, 2}, {5, 1}}, {{3, 80}, {5, 60}}, 6},
        {"a best score without stars", 2, {}, {{9, 120}}, 10},
        {"nothing won beyond it", 40, {{7, 3}}, {{7, 10}}, 40},
        {"the last level opens nothing", 1, {{360, 3}}, {{360, 900}}, 1},
        {"level 359", 12, {{359, 1}}, {}, 360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings("{\"unlockedLevels\": " + std::to_string(c.unlocked) + ", \"StarValues\": \"" +
                      listText(c.stars) + "\", \"BestScores\": \"" + listText(c.scores) + "\"}");
        EXPECT_EQ(loadedFrom(data(), 1).unlocked, c.expected);
    }
}

// One damaged key of a player's file falls back alone; the other keys, and
// with them the progress, load as stored.
TEST_F(ProgressFileTest, OneBadValueLosesOnlyThatKey) {
    const std::string stars = "\"" + listText({{1, 3}, {2, 2}, {3, 1}}) + "\"";
    const std::string scores = "\"" + listText({{1, 900}, {2, 800}, {3, 700}}) + "\"";
    struct Case {
        const char* what;
        std::string unlocked, stars, scores;
        Progress level2;
    };
    const std::vector<Case> cases = {
        {"unlocked level too large for an int", "3000000000", stars, scores, {4, 2, 800}},
        {"unlocked level as a float", "12.0", stars, scores, {4, 2, 800}},
        {"unlocked level as a bool", "true", stars, scores, {4, 2, 800}},
        {"unlocked level as a text", "\"12\"", stars, scores, {4, 2, 800}},
        {"stars null", "12", "null", scores, {12, 0, 800}},
        {"stars as a number", "12", "5", scores, {12, 0, 800}},
        {"scores as an array", "12", stars, "[900, 800]", {12, 2, 0}},
        {"stars of the wrong size: the pieces there are read", "12", "\"3,2\"", scores, {12, 2, 800}},
        {"stars of 500 pieces", "12", "\"" + listText({{2, 1}}) + std::string(140, ',') + "\"", scores, {12, 1, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings("{\"unlockedLevels\": " + c.unlocked + ", \"StarValues\": " + c.stars +
                      ", \"BestScores\": " + c.scores + ", \"theme\": {\"unrelated\": [1.5, null]}}");
        EXPECT_EQ(loadedFrom(data(), 2), c.level2);
        EXPECT_FALSE(std::filesystem::exists(data() / "settings.json.corrupt")) << "nothing is set aside";
    }
}

// A file as earlier versions wrote it loads unchanged, is not rewritten by
// loading, and a win keeps its keys and their format.
TEST_F(ProgressFileTest, AnExistingPlayersFileLoadsUnchanged) {
    const std::string stars = listText({{1, 3}, {2, 1}});
    const std::string scores = listText({{1, 9200}, {2, 3100}});
    const std::string original = "{\n    \"BestScores\": \"" + scores + "\",\n    \"StarValues\": \"" + stars +
                                 "\",\n    \"unlockedLevels\": 3\n}\n";
    writeSettings(original);
    EXPECT_EQ(loadedFrom(data(), 1), (Progress{3, 3, 9200}));
    player.load(eng::sharedSettings());
    EXPECT_EQ(player.stars[1], 1);
    std::ifstream in(data() / "settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original);

    player.recordWin(eng::sharedSettings(), 3, 500, 2);
    eng::SettingsStore saved((data() / "settings.json").string());
    EXPECT_EQ(saved.getInt("unlockedLevels", 0), 4);
    EXPECT_EQ(saved.getString("StarValues", ""), listText({{1, 3}, {2, 1}, {3, 2}}));
    EXPECT_EQ(saved.getString("BestScores", ""), listText({{1, 9200}, {2, 3100}, {3, 500}}));
}

// A save that keeps failing says so once, and every win stays in memory and
// reaches the file once saving works again.
TEST_F(ProgressFileTest, FailedSavesSayWhyOnceAndPlayGoesOn) {
    CapturedWarnings warnings;
    FaultLayer layer;
    eng::openSharedSettings(data().string(), layer);
    player.load(eng::sharedSettings());
    layer.failEach("fsync", EIO);
    for (int level = 1; level <= 3; ++level) player.recordWin(eng::sharedSettings(), level, 100 * level, 1);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(player.unlockedLevel, 4) << "play goes on with the progress in memory";
    layer.heal();
    player.recordWin(eng::sharedSettings(), 4, 400, 2);
    EXPECT_EQ(loadedFrom(data(), 3), (Progress{5, 1, 300}));
}

// Another program holds the lock when a win is recorded: the game does not
// wait for it, the win stays in memory, and a later frame saves it as soon
// as the lock is free, with no new change to carry it.
TEST_F(ProgressFileTest, AWinIsSavedOnceAnotherProgramLetsGoOfTheLock) {
    CapturedWarnings warnings;
    eng::openSharedSettings(data().string());
    player.load(eng::sharedSettings());
    player.recordWin(eng::sharedSettings(), 1, 100, 1);
    const int other = ::open((data() / "settings.json.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    auto saved = [this] { return eng::SettingsStore((data() / "settings.json").string()).getInt("unlockedLevels", 0); };

    player.recordWin(eng::sharedSettings(), 2, 400, 2);
    EXPECT_EQ(player.unlockedLevel, 3) << "play goes on with the win in memory";
    runner().stepFrames(60);
    EXPECT_EQ(saved(), 2) << "nothing is written under another program's lock";
    EXPECT_EQ(warnings.count("another program holds the lock"), 1u) << warnings.listing();

    ::close(other);
    runner().stepFrames(60);
    EXPECT_EQ(saved(), 3);
    EXPECT_EQ(loadedFrom(data(), 2), (Progress{3, 2, 400}));
}
