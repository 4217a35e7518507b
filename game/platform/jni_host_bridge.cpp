#include "game/platform/jni_host_bridge.h"

#include <utility>

#include "engine/jni/jni_calls.h"

JniHostBridge::JniHostBridge(std::string hostClassPath) : hostClassPath_(std::move(hostClassPath)) {}

void JniHostBridge::loadRewardedVideoAd() { callHost("loadRewardedVideoAd"); }

void JniHostBridge::loadInterstitialAd() { callHost("loadIntestial"); }

void JniHostBridge::showInterstitialAd() { callHost("showIntestial"); }

void JniHostBridge::rateMe() { callHost("rateMe"); }

void JniHostBridge::privacyPolicy() { callHost("privacyPolicy"); }

void JniHostBridge::closeApp() { callHost("closeApp"); }

// The host answers nothing, so neither does a failed call.
void JniHostBridge::callHost(const char* method) const { eng::callStaticVoid(hostClassPath_.c_str(), method); }
