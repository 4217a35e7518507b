#include "game/platform/jni_host_bridge.h"

#include <gtest/gtest.h>

#include "tests/game/platform/java_vm_fixture.h"

namespace {

using JniHostBridgeTest = JavaVmTest;

void makeEveryRequest(HostBridge& bridge) {
    bridge.loadRewardedVideoAd();
    bridge.loadInterstitialAd();
    bridge.showInterstitialAd();
    bridge.rateMe();
    bridge.privacyPolicy();
    bridge.closeApp();
}

TEST_F(JniHostBridgeTest, EveryRequestReachesTheHostMethodOfItsName) {
    JniHostBridge bridge(kTestHostClassPath);
    makeEveryRequest(bridge);
    EXPECT_EQ(hostCalls(), "loadRewardedVideoAd,loadIntestial,showIntestial,rateMe,privacyPolicy,closeApp");
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JniHostBridgeTest, AMissingHostActivityIgnoresEveryRequest) {
    JniHostBridge missing("org/quillmere/test/NoSuchActivity");
    makeEveryRequest(missing);
    EXPECT_FALSE(env->ExceptionCheck());
    JniHostBridge(kTestHostClassPath).rateMe();
    EXPECT_EQ(hostCalls(), "rateMe");
}

}  // namespace
