/*
 * Pins down what the recording bridge keeps: the name of each request, in the order made. The
 * tests drive one bridge object each and compare its list with the expected names. The quit
 * request goes further, as it also sets a flag on the shared stage.
 */
#include "game/platform/recording_host_bridge.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/stage/stage.h"

namespace {

using Names = std::vector<std::string>;

TEST(RecordingHostBridgeTest, RemembersRequestsByNameInOrder) {
    RecordingHostBridge bridge;
    EXPECT_TRUE(bridge.openProjectPage());
    bridge.loadInterstitialAd();
    bridge.setPagesOpen(false);
    // A refused request is listed like a granted one, so the list tells what was asked, not what
    // succeeded. setPagesOpen() itself leaves no entry.
    EXPECT_FALSE(bridge.openProjectPage());
    bridge.showInterstitialAd();
    bridge.loadRewardedVideoAd();
    EXPECT_FALSE(bridge.privacyPolicy());
    EXPECT_EQ(bridge.calls(), (Names{"openProjectPage", "loadInterstitialAd", "openProjectPage", "showInterstitialAd",
                                     "loadRewardedVideoAd", "privacyPolicy"}));
}

TEST(RecordingHostBridgeTest, TakeCallsHandsOverTheListAndStartsANewOne) {
    RecordingHostBridge bridge;
    bridge.loadRewardedVideoAd();
    bridge.loadInterstitialAd();
    EXPECT_EQ(bridge.takeCalls(), (Names{"loadRewardedVideoAd", "loadInterstitialAd"}));
    EXPECT_TRUE(bridge.calls().empty());
    EXPECT_TRUE(bridge.takeCalls().empty());
    bridge.showInterstitialAd();
    EXPECT_EQ(bridge.takeCalls(), Names{"showInterstitialAd"});
}

// The quit request cannot be taken back in-process, so it is watched in a
// child process of its own.
TEST(RecordingHostBridgeDeathTest, CloseAppIsRecordedAndEndsTheRun) {
    // In this style the child runs the test program afresh. Exit code 2 means the quit flag was
    // set before closeApp(), 1 that the flag or the record was missing afterwards.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (eng::sharedStage().quitRequested()) std::exit(2);
            RecordingHostBridge bridge;
            bridge.closeApp();
            std::exit(eng::sharedStage().quitRequested() && bridge.calls() == Names{"closeApp"} ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
