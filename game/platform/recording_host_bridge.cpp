/*
 * Appends each request to one list, calls_, and carries none out except closing, which also
 * reaches the shared stage. Page requests are recorded even when pagesOpen_ makes them answer
 * false.
 */
#include "game/platform/recording_host_bridge.h"

#include <utility>

#include "engine/stage/stage.h"

void RecordingHostBridge::loadRewardedVideoAd() { calls_.emplace_back("loadRewardedVideoAd"); }

void RecordingHostBridge::loadInterstitialAd() { calls_.emplace_back("loadInterstitialAd"); }

void RecordingHostBridge::showInterstitialAd() { calls_.emplace_back("showInterstitialAd"); }

bool RecordingHostBridge::openProjectPage() {
    calls_.emplace_back("openProjectPage");
    return pagesOpen_;
}

bool RecordingHostBridge::privacyPolicy() {
    calls_.emplace_back("privacyPolicy");
    return pagesOpen_;
}

void RecordingHostBridge::closeApp() {
    calls_.emplace_back("closeApp");
    eng::sharedStage().requestQuit();
}

// Moves the list out and leaves an empty one, so no request is reported twice.
std::vector<std::string> RecordingHostBridge::takeCalls() { return std::exchange(calls_, {}); }
