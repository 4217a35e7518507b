#include "game/platform/recording_host_bridge.h"

#include <utility>

#include "engine/stage/stage.h"

void RecordingHostBridge::loadRewardedVideoAd() { calls_.emplace_back("loadRewardedVideoAd"); }

void RecordingHostBridge::loadInterstitialAd() { calls_.emplace_back("loadInterstitialAd"); }

void RecordingHostBridge::showInterstitialAd() { calls_.emplace_back("showInterstitialAd"); }

void RecordingHostBridge::rateMe() { calls_.emplace_back("rateMe"); }

void RecordingHostBridge::privacyPolicy() { calls_.emplace_back("privacyPolicy"); }

void RecordingHostBridge::closeApp() {
    calls_.emplace_back("closeApp");
    eng::sharedStage().requestQuit();
}

std::vector<std::string> RecordingHostBridge::takeCalls() { return std::exchange(calls_, {}); }
