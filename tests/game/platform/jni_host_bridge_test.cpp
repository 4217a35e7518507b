/*
 * Sends requests through the JNI bridge to a Java host class in a real VM and reads back what the
 * host recorded. The fixture empties that record before each test.
 */
#include "game/platform/jni_host_bridge.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/platform/java_vm_fixture.h"

namespace {

using JniHostBridgeTest = JavaVmTest;

// Whether the pages opened.
std::vector<bool> makeEveryRequest(HostBridge& bridge) {
    bridge.loadRewardedVideoAd();
    bridge.loadInterstitialAd();
    bridge.showInterstitialAd();
    // Braced initialisers run left to right, so the project page is requested first, as the
    // expected host record needs.
    std::vector<bool> opened{bridge.openProjectPage(), bridge.privacyPolicy()};
    bridge.closeApp();
    return opened;
}

TEST_F(JniHostBridgeTest, EveryRequestReachesTheHostMethodOfItsName) {
    JniHostBridge bridge(kTestHostClassPath);
    EXPECT_EQ(makeEveryRequest(bridge), (std::vector<bool>{true, true}));
    EXPECT_EQ(hostCalls(), "loadRewardedVideoAd,loadIntestial,showIntestial,rateMe,privacyPolicy,closeApp");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniHostBridgeTest, AMissingHostActivityIgnoresEveryRequest) {
    JniHostBridge missing("org/quillmere/test/NoSuchActivity");
    EXPECT_EQ(makeEveryRequest(missing), (std::vector<bool>{false, false})) << "pages not opened";
    EXPECT_FALSE(env->ExceptionCheck());
    // A working bridge used afterwards shows that the failed lookups left the thread fit for
    // further JNI calls, and that none of them reached the host.
    JniHostBridge(kTestHostClassPath).openProjectPage();
    EXPECT_EQ(hostCalls(), "rateMe");
}

}  // namespace
