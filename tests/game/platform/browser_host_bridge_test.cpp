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
    void SetUp() override { eng::sharedStage().clearQuitRequest(); }
    void TearDown() override { eng::sharedStage().clearQuitRequest(); }

    BrowserHostBridge bridgeWithPage(const std::string& projectPage) {
        return BrowserHostBridge([this](const std::string& address) { opened.push_back(address); }, projectPage);
    }

    std::vector<std::string> opened;
    CapturedWarnings warnings;
};

TEST_F(BrowserHostBridgeTest, ShippedPagesOpenBesideThePage) {
    BrowserHostBridge bridge = bridgeWithPage("");
    bridge.privacyPolicy();
    bridge.rateMe();
    EXPECT_EQ(opened, (std::vector<std::string>{"privacy.html", "about.html"}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BrowserHostBridgeTest, RatingOpensOnlyAnHttpsProjectPage) {
    bridgeWithPage("https://quillmere.example.org/rate").rateMe();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://quillmere.example.org/rate"}));
    for (const char* page : {"http://quillmere.example.org", "javascript:alert(1)", "https://x.org/\"onload"}) {
        SCOPED_TRACE(page);
        opened.clear();
        warnings.clear();
        bridgeWithPage(page).rateMe();
        EXPECT_TRUE(opened.empty());
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(BrowserHostBridgeTest, AdvertsOpenAndSayNothing) {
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
