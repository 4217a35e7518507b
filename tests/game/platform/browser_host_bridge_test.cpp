/*
 * Exercises the browser's host bridge with a callback that records addresses in place of opening
 * tabs. Page requests return the callback's answer, while a refused project page never reaches the
 * callback and leaves one warning. Closing is observed through the quit request on the shared
 * stage.
 */
#include "game/platform/browser_host_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/stage/stage.h"
#include "tests/support/captured_warnings.h"

namespace {

class BrowserHostBridgeTest : public ::testing::Test {
protected:
    // The stage outlives each test, so a quit request left by one would be seen by the next.
    // Clearing on both sides also covers tests elsewhere in the same process.
    void SetUp() override { eng::sharedStage().clearQuitRequest(); }
    void TearDown() override { eng::sharedStage().clearQuitRequest(); }

    // The callback captures the fixture and reads tabsOpen at call time, so a test can change the
    // answer after the bridge is built.
    BrowserHostBridge bridgeWithPage(const std::string& projectPage) {
        return BrowserHostBridge(
            [this](const std::string& address) {
                opened.push_back(address);
                return tabsOpen;
            },
            projectPage);
    }

    std::vector<std::string> opened;
    bool tabsOpen = true;
    CapturedWarnings warnings;
};

TEST_F(BrowserHostBridgeTest, ThePrivacyPageOpensBesideThePage) {
    BrowserHostBridge bridge = bridgeWithPage("");
    EXPECT_TRUE(bridge.privacyPolicy());
    tabsOpen = false;
    EXPECT_FALSE(bridge.privacyPolicy()) << "a blocked tab";
    EXPECT_EQ(opened, (std::vector<std::string>{"privacy.html", "privacy.html"}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BrowserHostBridgeTest, OnlyAnHttpsProjectPageOpens) {
    EXPECT_TRUE(bridgeWithPage("https://quillmere.example.org/rate").openProjectPage());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://quillmere.example.org/rate"}));
    // The last address has the right scheme but contains a double quote, so checking the prefix
    // alone would not refuse it.
    for (const char* page : {"", "http://quillmere.example.org", "javascript:alert(1)", "https://x.org/\"onload"}) {
        SCOPED_TRACE(page);
        opened.clear();
        warnings.clear();
        EXPECT_FALSE(bridgeWithPage(page).openProjectPage());
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(BrowserHostBridgeTest, AdvertsOpenAndSayNothing) {
    // With debug logging on, the empty debugLines check below means that nothing was logged, not
    // that logging was off.
    eng::setDebugLogEnabled(true);
    BrowserHostBridge bridge = bridgeWithPage("");
    bridge.loadRewardedVideoAd();
    bridge.loadInterstitialAd();
    bridge.showInterstitialAd();
    eng::setDebugLogEnabled(false);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(warnings.debugLines().empty());
    EXPECT_FALSE(eng::sharedStage().quitRequested());
}

TEST_F(BrowserHostBridgeTest, ClosingAsksTheLoopToQuit) {
    bridgeWithPage("").closeApp();
    EXPECT_TRUE(eng::sharedStage().quitRequested());
    EXPECT_TRUE(opened.empty());
}

}  // namespace
