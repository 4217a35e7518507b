/*
 * Exercises the desktop host bridge, which opens pages by running xdg-open with the address as its
 * one argument. Most tests replace the launcher with a callback that records the argument list and
 * returns a chosen result; one uses the real launcher with a PATH that holds no opener. The
 * privacy page is looked up under the shared resource root and passed on as a file URL, while the
 * project page has to be an https address. Closing is checked in a child process.
 */
#include "game/platform/desktop_host_bridge.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/media/shared_files.h"
#include "engine/stage/stage.h"
#include "game/platform/page_address.h"
#include "game/platform/program_launcher.h"
#include "tests/support/captured_warnings.h"
#include "tests/support/scratch_folder.h"

namespace {

using Argv = std::vector<std::string>;

const char* const kPage = "<p>page</p>\n";

// The shipped pages live in a scratch folder that is the resource root.
class DesktopHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { eng::setSharedResourceRoot(folder.string()); }
    // The debug switch and the resource root are process-wide, so both are put back even when a
    // test stops at a failed assertion.
    void TearDown() override {
        eng::setDebugLogEnabled(false);
        eng::setSharedResourceRoot(".");
    }

    // Arguments are stored before the result is returned, so a launch that reports failure still
    // shows up in opened.
    DesktopHostBridge bridgeWithPage(const std::string& projectPage) {
        return DesktopHostBridge(
            [this](const Argv& argv) {
                opened.push_back(argv);
                return openerStarts;
            },
            "privacy.html", projectPage);
    }

    ScratchFolder folder;
    CapturedWarnings warnings;
    std::vector<Argv> opened;
    bool openerStarts = true;
};

TEST_F(DesktopHostBridgeTest, TheProjectPageOpensAndSaysWhetherTheOpenerStarted) {
    DesktopHostBridge bridge = bridgeWithPage("https://quillmere.example.org/rate");
    EXPECT_EQ(bridge.projectPage(), "https://quillmere.example.org/rate");
    EXPECT_TRUE(bridge.openProjectPage());
    openerStarts = false;
    EXPECT_FALSE(bridge.openProjectPage()) << "no opener on the PATH";
    EXPECT_EQ(opened, (std::vector<Argv>{{"xdg-open", "https://quillmere.example.org/rate"},
                                         {"xdg-open", "https://quillmere.example.org/rate"}}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopHostBridgeTest, NoProjectPageOrOneThatIsNotHttpsIsRefused) {
    // Passed to the opener, --help would be read as an option and a file address would open a
    // local file. The empty string stands for a build with no project page.
    for (const char* page : {"http://quillmere.example.org", "file:///etc/passwd", "--help", ""}) {
        SCOPED_TRACE(page);
        warnings.clear();
        EXPECT_FALSE(bridgeWithPage(page).openProjectPage());
        EXPECT_EQ(warnings.size(), 1u);
    }
    EXPECT_TRUE(opened.empty());
}

// Where nothing on the PATH can open a page, the real launcher says so.
TEST_F(DesktopHostBridgeTest, WithoutAnOpenerOnThePathThePageIsNotOpened) {
    const char* path = std::getenv("PATH");
    // Copied before setenv, because the pointer from getenv may no longer be valid once the
    // variable changes.
    const std::string kept = path ? path : "";
    // The scratch folder is empty in this test, so the search for xdg-open finds nothing on any
    // machine.
    setenv("PATH", folder.string().c_str(), 1);
    const bool pageOpened =
        DesktopHostBridge(launchProgram, "privacy.html", "https://quillmere.example.org").openProjectPage();
    // Restored before the expectations, so later tests that start programs find the usual PATH
    // whatever the outcome here.
    setenv("PATH", kept.c_str(), 1);
    EXPECT_FALSE(pageOpened);
    EXPECT_EQ(warnings.count("xdg-open"), 1u);
}

TEST_F(DesktopHostBridgeTest, PrivacyPolicyOpensTheShippedPageAsAFileUrl) {
    folder.write("privacy.html", kPage);
    EXPECT_TRUE(bridgeWithPage("https://quillmere.example.org").privacyPolicy());
    // The folder's path is absolute and starts with a slash, so the address begins with three
    // slashes and an empty host part.
    EXPECT_EQ(opened, (std::vector<Argv>{{"xdg-open", "file://" + (folder / "privacy.html").string()}}));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(DesktopHostBridgeTest, PrivacyPageUnderARelativeResourceRootOpensByItsAbsolutePath) {
    folder.write("privacy.html", kPage);
    // The same folder written relative to the working directory. A file URL needs an absolute
    // path, so the bridge has to resolve it before launching.
    eng::setSharedResourceRoot(std::filesystem::relative(folder.path()).string());
    bridgeWithPage("https://quillmere.example.org").privacyPolicy();
    EXPECT_EQ(opened, (std::vector<Argv>{{"xdg-open", "file://" + (folder / "privacy.html").string()}}));
}

TEST_F(DesktopHostBridgeTest, AMissingPrivacyPageIsAWarningAndOpensNothing) {
    // No page was written to the scratch folder, so the lookup fails before the launcher is
    // called.
    EXPECT_FALSE(bridgeWithPage("https://quillmere.example.org").privacyPolicy());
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
    const std::vector<std::string>& debugLines = warnings.debugLines();
    // Asserted rather than expected, because the indexing below would run past the end if lines
    // were missing.
    ASSERT_EQ(debugLines.size(), 3u);
    EXPECT_NE(debugLines[0].find("loadRewardedVideoAd"), std::string::npos);
    EXPECT_NE(debugLines[1].find("loadInterstitialAd"), std::string::npos);
    EXPECT_NE(debugLines[2].find("showInterstitialAd"), std::string::npos);
}

// The link to the project page is useless if the build was configured with
// a page the bridge refuses; without one the game shows no link.
TEST(DesktopHostBridgeSetup, TheBuiltInProjectPageIsEmptyOrAnHttpsAddress) {
    const std::string page = DesktopHostBridge::builtInProjectPage();
    EXPECT_TRUE(page.empty() || checkedHttpsUrl(page).has_value()) << page;
    EXPECT_EQ(page.find("example."), std::string::npos) << "a placeholder is no page of ours: " << page;
}

// The quit request cannot be taken back in-process, so it is watched in a
// child process of its own.
TEST(DesktopHostBridgeDeathTest, CloseAppEndsTheProgramLoop) {
    // This style runs the test binary afresh for the child instead of continuing from a fork, so
    // the stage there carries nothing over from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code tells the outcomes apart: 2 means a quit was already requested before the
    // bridge acted, 1 means closeApp had no effect, and 0 is the pass.
    EXPECT_EXIT(
        {
            if (eng::sharedStage().quitRequested()) std::exit(2);
            DesktopHostBridge bridge([](const Argv&) { return true; }, "privacy.html", "");
            bridge.closeApp();
            std::exit(eng::sharedStage().quitRequested() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
