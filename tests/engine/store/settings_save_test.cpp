// Saves under failure, kills and sharing: a save is all or nothing at every
// step, is reported once per cause, and two stores on one file lose nothing.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/settings_store.h"
#include "tests/engine/store/fault_layer.h"
#include "tests/support/captured_warnings.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::SettingsStore;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SettingsStore::Value higher(const SettingsStore::Value* inFile, const SettingsStore::Value& mine) {
    const int* stored = inFile ? std::get_if<int>(inFile) : nullptr;
    return stored ? std::max(*stored, std::get<int>(mine)) : mine;
}

class SettingsSaveTest : public ::testing::Test {
protected:
    std::string path() const { return (folder_ / SettingsStore::kFileName).string(); }
    // Names in the folder other than the file and its lock.
    std::vector<std::string> strayFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            if (name != SettingsStore::kFileName &&
                name != std::string(SettingsStore::kFileName) + SettingsStore::kLockSuffix)
                names.push_back(name);
        }
        return names;
    }
    // The three values, as one text, in a fresh store on the real files.
    std::string stored() const {
        SettingsStore store(path());
        return std::to_string(store.getInt("a", -1)) + "/" + store.getString("b", "-") + "/" +
               std::to_string(store.getInt("c", -1));
    }
    void writeOld() {
        fs::remove_all(folder_.path());
        fs::create_directories(folder_.path());
        SettingsStore(path()).set({{"a", 1}, {"b", std::string("old")}, {"c", 10}});
    }

    ScratchFolder folder_;
    CapturedWarnings warnings_;
};

// The program dies at every call of a load and a save in turn, a write
// there torn in half or not made at all. Every time the file loads cleanly
// with the old three values or the new three, and the next save clears
// whatever the dead one left.
TEST_F(SettingsSaveTest, AKillAtAnyStepLeavesTheOldValuesOrTheNewNeverAMix) {
    for (const bool tear : {false, true}) {
        int kills = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE((tear ? "torn at call " : "stopped at call ") + std::to_string(step));
            writeOld();
            FaultLayer layer;
            tear ? layer.tearAt(step) : layer.stopAt(step);
            {
                SettingsStore store(path(), layer);
                store.set({{"a", 2}, {"b", std::string("new")}, {"c", 20}});
            }
            if (!layer.stopped()) break;  // the save ran to its end before this step
            ++kills;
            warnings_.clear();
            const std::string after = stored();
            EXPECT_TRUE(after == "1/old/10" || after == "2/new/20") << after;
            EXPECT_TRUE(warnings_.empty()) << warnings_.listing();
            SettingsStore(path()).setInt("d", 1);
            EXPECT_EQ(strayFiles(), std::vector<std::string>{}) << "left by the killed save and not cleared";
            EXPECT_EQ(stored(), after);
        }
        EXPECT_GE(kills, 12) << "every call of the load and the save";
    }
}

// One call fails (the store lives on): the file stays whole, old or new, no
// temporary is left behind, memory holds the new values, and one warning.
TEST_F(SettingsSaveTest, AFailureAtAnyStepKeepsTheFileWholeAndTheValuesInMemory) {
    for (int step = 1;; ++step) {
        SCOPED_TRACE("failed call " + std::to_string(step));
        writeOld();
        warnings_.clear();
        FaultLayer layer;
        layer.failAt(step, EIO);
        SettingsStore store(path(), layer);
        if (layer.calls() < step) {
            const bool saved = store.set({{"a", 2}, {"b", std::string("new")}, {"c", 20}});
            if (layer.calls() < step) break;  // all calls made, none failed
            const std::string after = stored();
            EXPECT_TRUE(after == "1/old/10" || after == "2/new/20") << after;
            EXPECT_EQ(saved, after == "2/new/20");
            EXPECT_EQ(store.getString("b", ""), "new");
            EXPECT_EQ(strayFiles(), std::vector<std::string>{});
        }
        EXPECT_LE(warnings_.size(), 1u);
    }
}

// A failed save says so once per cause, however many saves fail the same
// way, and once more when saving works again.
TEST_F(SettingsSaveTest, AFailedSaveIsReportedOncePerCause) {
    FaultLayer layer;
    SettingsStore store(path(), layer);
    layer.failEach("write", ENOSPC);
    for (int win = 1; win <= 3; ++win) EXPECT_FALSE(store.setInt("wins", win));
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_.count("No space left on device"), 1u);

    layer.failEach("fsync", EIO);
    for (int win = 4; win <= 5; ++win) EXPECT_FALSE(store.setInt("wins", win));
    EXPECT_EQ(warnings_.size(), 2u);

    layer.heal();
    EXPECT_TRUE(store.setInt("wins", 6));
    EXPECT_TRUE(store.setInt("wins", 7));
    EXPECT_EQ(warnings_.size(), 3u);
    EXPECT_EQ(warnings_.count("saved '" + path() + "' again"), 1u);
    EXPECT_EQ(SettingsStore(path()).getInt("wins", 0), 7);
}

// Each save re-reads the file: keys another store saved meanwhile are kept,
// and a key with a merge keeps the better of both values.
TEST_F(SettingsSaveTest, TwoStoresOnOneFileKeepEachOthersChanges) {
    SettingsStore first(path());
    SettingsStore second(path());  // loaded before the first one saved anything
    first.set({{"level", 6, higher}, {"first", 1}});
    second.set({{"level", 4, higher}, {"second", 2}});

    SettingsStore reloaded(path());
    EXPECT_EQ(reloaded.getInt("level", 0), 6) << "the better level is kept";
    EXPECT_EQ(reloaded.getInt("first", 0), 1) << "the second store's save kept the first one's key";
    EXPECT_EQ(reloaded.getInt("second", 0), 2);
    EXPECT_EQ(second.getInt("level", 0), 6) << "a save also brings in what the file held";
    EXPECT_EQ(second.getInt("first", 0), 1);

    first.setInt("first", 3);  // no merge: the value set here wins
    EXPECT_EQ(SettingsStore(path()).getInt("first", 0), 3);
    EXPECT_EQ(SettingsStore(path()).getInt("second", 0), 2);
}

// Stores in two threads save at once, as two games on one folder do; the
// lock makes each read, merge and write whole, so no save is lost.
TEST_F(SettingsSaveTest, SavesAtTheSameTimeLoseNothing) {
    constexpr int kSaves = 40;
    auto play = [this](const std::string& key) {
        SettingsStore store(path());
        for (int n = 1; n <= kSaves; ++n) store.set({{key, n}, {"best", n, higher}});
    };
    std::thread one(play, "one"), two(play, "two");
    one.join();
    two.join();
    SettingsStore reloaded(path());
    EXPECT_EQ(reloaded.getInt("one", 0), kSaves);
    EXPECT_EQ(reloaded.getInt("two", 0), kSaves);
    EXPECT_EQ(reloaded.getInt("best", 0), kSaves);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsSaveTest, ALockHeldTooLongFailsTheSaveWithoutWriting) {
    SettingsStore store(path());
    store.setInt("wins", 1);
    const std::string lockPath = path() + SettingsStore::kLockSuffix;
    const int other = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    store.setLockTimeout(std::chrono::milliseconds(0));

    EXPECT_FALSE(store.setInt("wins", 2));
    EXPECT_EQ(warnings_.count("lock"), 1u);
    EXPECT_EQ(SettingsStore(path()).getInt("wins", 0), 1);

    ::close(other);
    EXPECT_TRUE(store.setInt("music", 1));
    EXPECT_EQ(SettingsStore(path()).getInt("wins", 0), 2) << "the failed change goes out with the next save";
}

// What a save under another program's lock left in memory goes out when
// asked: at once when the lock is free, else after waiting for it (saying
// so), or not at all when the other program holds it throughout.
TEST_F(SettingsSaveTest, UnsavedChangesWaitForTheLockWhenAsked) {
    SettingsStore store(path());
    store.setInt("wins", 1);
    store.setLockTimeout(std::chrono::milliseconds(0));
    EXPECT_FALSE(store.hasUnsaved());
    EXPECT_TRUE(store.saveUnsaved(std::chrono::milliseconds(0))) << "nothing to save";
    const std::string lockPath = path() + SettingsStore::kLockSuffix;
    const int other = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    EXPECT_FALSE(store.setInt("wins", 2));
    EXPECT_TRUE(store.hasUnsaved());
    EXPECT_FALSE(store.saveUnsaved(std::chrono::milliseconds(0)));
    EXPECT_FALSE(store.saveUnsaved(std::chrono::milliseconds(20))) << "held throughout";
    EXPECT_EQ(warnings_.count("waiting"), 1u) << warnings_.listing();
    EXPECT_EQ(SettingsStore(path()).getInt("wins", 0), 1);

    std::thread letGo([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::close(other);
    });
    EXPECT_TRUE(store.saveUnsaved(std::chrono::seconds(30)));
    letGo.join();
    EXPECT_FALSE(store.hasUnsaved());
    EXPECT_EQ(warnings_.count("saved '" + path() + "' again"), 1u);
    EXPECT_EQ(SettingsStore(path()).getInt("wins", 0), 2);
}

// A lock file that can be neither created nor opened: the warning gives the
// reason it could not be created, not that of the read-only retry after it.
TEST_F(SettingsSaveTest, ALockFileThatCannotBeCreatedSaysWhy) {
    FaultLayer probe;
    SettingsStore(path(), probe).setInt("wins", 1);
    const std::vector<std::string>& calls = probe.names();
    const auto firstOpen = std::find(calls.begin(), calls.end(), "open");  // the file, on load
    const int lockOpen = int(std::find(firstOpen + 1, calls.end(), "open") - calls.begin()) + 1;
    fs::remove_all(folder_.path());
    warnings_.clear();

    FaultLayer layer;
    layer.failAt(lockOpen, EACCES);
    SettingsStore store(path(), layer);
    EXPECT_FALSE(store.setInt("wins", 1));
    EXPECT_EQ(warnings_.count("lock file", "Permission denied"), 1u) << warnings_.listing();
    EXPECT_EQ(warnings_.count("No such file"), 0u);
}

// Links placed at the names a save uses are never written through.
TEST_F(SettingsSaveTest, LinksBesideTheFileAreNeverFollowed) {
    const fs::path victim = folder_ / "victim";
    std::ofstream(victim) << "precious";
    for (const std::string& name : {std::string(".tmp"), std::string(SettingsStore::kTemporaryInfix) + "AAAAAA",
                                    std::string(SettingsStore::kTemporaryInfix) + "XXXXXX"})
        fs::create_symlink(victim, path() + name);

    SettingsStore store(path());
    EXPECT_TRUE(store.setInt("wins", 1));
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_EQ(SettingsStore(path()).getInt("wins", 0), 1);
    EXPECT_FALSE(fs::is_symlink(path() + SettingsStore::kTemporaryInfix + "AAAAAA")) << "a leftover name is cleared";

    // A link in place of the lock: the save refuses rather than follow it.
    fs::remove(path() + SettingsStore::kLockSuffix);
    fs::create_symlink(victim, path() + SettingsStore::kLockSuffix);
    EXPECT_FALSE(store.setInt("wins", 2));
    EXPECT_EQ(warnings_.count("lock"), 1u);
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_EQ(SettingsStore(path()).getInt("wins", 0), 1);
}

}  // namespace
