// The browser's settings layer: the page is asked to keep the folder exactly
// when a save has landed, never for a save that failed or was cut short.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/browser_storage.h"
#include "engine/store/settings_store.h"
#include "tests/engine/store/fault_layer.h"
#include "tests/support/captured_warnings.h"
#include "tests/support/scratch_folder.h"

namespace {

using eng::SettingsStore;

class PersistingLayerTest : public ::testing::Test {
protected:
    std::string path() const { return (folder_ / SettingsStore::kFileName).string(); }

    ScratchFolder folder_;
    FaultLayer faults_;
    int landed_ = 0;
    // Declared last: its callback writes `landed_` and it works through `faults_`, so both must be
    // built before it and outlive it.
    eng::PersistingFileLayer layer_{[this] { ++landed_; }, faults_};
};

TEST_F(PersistingLayerTest, EachSaveThatLandsIsKeptOnce) {
    SettingsStore store(path(), layer_);
    EXPECT_EQ(landed_, 0);  // loading a missing file changes nothing
    ASSERT_TRUE(store.set({{"unlockedLevels", 2}, {"StarValues", std::string("3,0")}}));
    EXPECT_EQ(landed_, 1);
    ASSERT_TRUE(store.setInt("unlockedLevels", 3));
    EXPECT_EQ(landed_, 2);
    // Read back through a store without the layer, so this shows what is on disk and leaves the
    // count alone.
    EXPECT_EQ(SettingsStore(path()).getInt("unlockedLevels", 0), 3);
}

TEST_F(PersistingLayerTest, ASaveThatFailsAsksForNothingAndTheNextOneIsKept) {
    for (const char* step : {"mkdir", "open", "flock", "createUnique", "write", "fsync", "close", "rename"}) {
        // Every round starts with neither folder nor file, so no value from an earlier round can
        // pass for this one's.
        std::filesystem::remove_all(folder_ / "data");
        const std::string file = (folder_ / "data" / SettingsStore::kFileName).string();
        landed_ = 0;
        // Built before the fault is armed, so the load runs undisturbed and the save alone meets
        // the error.
        SettingsStore store(file, layer_);
        faults_.failEach(step, EIO);
        EXPECT_FALSE(store.setInt("unlockedLevels", 5)) << step;
        EXPECT_EQ(landed_, 0) << step;
        faults_.heal();
        EXPECT_TRUE(store.setInt("unlockedLevels", 6)) << step;
        EXPECT_EQ(landed_, 1) << step;
        EXPECT_EQ(SettingsStore(file).getInt("unlockedLevels", 0), 6) << step;
    }
}

TEST_F(PersistingLayerTest, AKilledSaveAsksExactlyWhenTheNewFileIsInPlace) {
    SettingsStore(path()).setInt("unlockedLevels", 1);
    // The calls one whole save makes, counted on a store of its own.
    FaultLayer counter;
    SettingsStore(path(), counter).setInt("unlockedLevels", 1);
    const int saveCalls = counter.calls();
    ASSERT_GT(saveCalls, 0);
    for (int step = 1; step <= saveCalls + 1; ++step) {
        SettingsStore store(path(), layer_);
        landed_ = 0;
        // `faults_` keeps counting across rounds, so the stop is set relative to the calls so far:
        // with 30 made, step 2 stops call 32.
        faults_.stopAt(faults_.calls() + step);
        store.setInt("unlockedLevels", 7);
        faults_.heal();
        const int stored = SettingsStore(path()).getInt("unlockedLevels", 0);
        ASSERT_TRUE(stored == 1 || stored == 7) << "stopped at call " << step;
        // A stop that comes after the new file is in place must still have asked once, though the
        // save never finished.
        EXPECT_EQ(landed_, stored == 7 ? 1 : 0) << "stopped at call " << step;
        // Back to 1, so a 7 in the next round can only come from that round's save.
        SettingsStore(path()).setInt("unlockedLevels", 1);
    }
}

TEST_F(PersistingLayerTest, ADamagedFileMovedAsideIsKept) {
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the store loads it.
    std::ofstream(path()) << "{ not json";
    SettingsStore store(path(), layer_);
    EXPECT_GT(landed_, 0);
    EXPECT_TRUE(std::filesystem::exists(path() + ".corrupt"));
}

}  // namespace
