#include "game/platform/desktop_host_bridge.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/media/shared_files.h"
#include "engine/stage/stage.h"
#include "game/platform/page_address.h"
#include "tests/game/platform/temp_folder.h"

namespace {

using Argv = std::vector<std::string>;

class DesktopHostBridgeTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        eng::setSharedResourceRoot(folder.string());
        eng::setLogSink([this](eng::LogLevel level, const std::string& line) {
            (level == eng::LogLevel::Warning ? warnings : debugLines).push_back(line);
        });
    }
    void TearDown() override {
        eng::setLogSink({});
        eng::setDebugLogEnabled(false);
        eng::setSharedResourceRoot(".");
        TempFolderTest::TearDown();
    }

    DesktopHostBridge bridgeWithPage(const std::string& projectPage) {
        return DesktopHostBridge(
            [this](const Argv& argv) {
                opened.push_back(argv);
                return true;
            },
            "privacy.html", "about.html", projectPage);
    }

    std::vector<Argv> opened;
    std::vector<std::string> warnings;
    std::vector<std::string> debugLines;
};

TEST_F(DesktopHostBridgeTest, RateMeOpensTheProjectPage) {
    bridgeWithPage("https://quillmere.example.org/rate").rateMe();
    EXPECT_EQ(opened, (std::vector<Argv>{{"xdg-open", "https://quillmere.example.org/rate"}}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopHostBridgeTest, RateMeRefusesAPageThatIsNotHttps) {
    for (const char* page : {"http://quillmere.example.org", "file:///etc/passwd", "--help", ""}) {
        SCOPED_TRACE(page);
        warnings.clear();
        bridgeWithPage(page).rateMe();
        EXPECT_EQ(warnings.size(), 1u);
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopHostBridgeTest, PrivacyPolicyOpensTheShippedPageAsAFileUrl) {
    writeFile("privacy.html");
    bridgeWithPage("https://quillmere.example.org").privacyPolicy();
    EXPECT_EQ(opened, (std::vector<Argv>{{"xdg-open", "file://" + (folder / "privacy.html").string()}}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopHostBridgeTest, PrivacyPageUnderARelativeResourceRootOpensByItsAbsolutePath) {
    writeFile("privacy.html");
    eng::setSharedResourceRoot(std::filesystem::relative(folder).string());
    bridgeWithPage("https://quillmere.example.org").privacyPolicy();
    EXPECT_EQ(opened, (std::vector<Argv>{{"xdg-open", "file://" + (folder / "privacy.html").string()}}));
}

TEST_F(DesktopHostBridgeTest, AMissingPrivacyPageIsAWarningAndOpensNothing) {
    bridgeWithPage("https://quillmere.example.org").privacyPolicy();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("privacy.html"), std::string::npos);
}

TEST_F(DesktopHostBridgeTest, AdvertRequestsShowNothingAndLeaveADebugLine) {
    eng::setDebugLogEnabled(true);
    DesktopHostBridge bridge = bridgeWithPage("https://quillmere.example.org");
    bridge.loadRewardedVideoAd();
    bridge.loadInterstitialAd();
    bridge.showInterstitialAd();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(debugLines.size(), 3u);
    EXPECT_NE(debugLines[0].find("loadRewardedVideoAd"), std::string::npos);
    EXPECT_NE(debugLines[1].find("loadInterstitialAd"), std::string::npos);
    EXPECT_NE(debugLines[2].find("showInterstitialAd"), std::string::npos);
}

TEST_F(DesktopHostBridgeTest, RateMeWithoutAProjectPageOpensTheShippedAboutPage) {
    writeFile("about.html");
    bridgeWithPage("").rateMe();
    EXPECT_EQ(opened, (std::vector<Argv>{{"xdg-open", "file://" + (folder / "about.html").string()}}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopHostBridgeTest, AMissingAboutPageIsAWarningAndOpensNothing) {
    bridgeWithPage("").rateMe();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("about.html"), std::string::npos);
}

// The rating button is useless if the build was configured with a page the
// bridge refuses; without one it opens the about page.
TEST(DesktopHostBridgeSetup, TheBuiltInProjectPageIsEmptyOrAnHttpsAddress) {
    const std::string page = DesktopHostBridge::builtInProjectPage();
    EXPECT_TRUE(page.empty() || checkedHttpsUrl(page).has_value()) << page;
    EXPECT_EQ(page.find("example."), std::string::npos) << "a placeholder is no page of ours: " << page;
}

// The quit request cannot be taken back in-process, so it is watched in a
// child process of its own.
TEST(DesktopHostBridgeDeathTest, CloseAppEndsTheProgramLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (eng::sharedStage().quitRequested()) std::exit(2);
            DesktopHostBridge bridge([](const Argv&) { return true; }, "privacy.html", "about.html", "");
            bridge.closeApp();
            std::exit(eng::sharedStage().quitRequested() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
