/*
 * Checks the process-wide host bridge: a recording one serves until another is set, and setting
 * null brings a recording one back. Teardown sets null so that no test's bridge or recorded calls
 * reach the next.
 */
#include "game/platform/host_bridge.h"

#include <gtest/gtest.h>

#include "game/platform/recording_host_bridge.h"

namespace {

class HostBridgeAccessTest : public ::testing::Test {
protected:
    void TearDown() override { setHostBridge(nullptr); }
};

TEST_F(HostBridgeAccessTest, IsARecordingBridgeUntilAnotherIsSet) {
    auto* recording = dynamic_cast<RecordingHostBridge*>(&hostBridge());
    ASSERT_NE(recording, nullptr);
    hostBridge().openProjectPage();
    EXPECT_EQ(recording->calls(), std::vector<std::string>{"openProjectPage"});
}

TEST_F(HostBridgeAccessTest, ASetBridgeServesRequestsAndClearingPutsAFreshRecordingBack) {
    auto replacement = std::make_unique<RecordingHostBridge>();
    // Taken before the move, since the accessor owns the bridge afterwards. The pointer dangles
    // once another bridge is set.
    RecordingHostBridge* set = replacement.get();
    setHostBridge(std::move(replacement));
    EXPECT_EQ(&hostBridge(), set);
    hostBridge().privacyPolicy();
    EXPECT_EQ(set->calls(), std::vector<std::string>{"privacyPolicy"});

    setHostBridge(nullptr);
    auto* fresh = dynamic_cast<RecordingHostBridge*>(&hostBridge());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->calls().empty());
}

}  // namespace
