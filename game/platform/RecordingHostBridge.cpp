/*
 * Appends each request's name to one list, which grows until takeCalls empties it; closing also
 * asks the stage to quit.
 */
#include "game/platform/RecordingHostBridge.h"

#include <utility>

#include "engine/stage/stage.h"

void RecordingHostBridge::loadRewardedVideoAd() { calls_.emplace_back("loadRewardedVideoAd"); }

void RecordingHostBridge::loadIntestial() { calls_.emplace_back("loadIntestial"); }

void RecordingHostBridge::showIntestial() { calls_.emplace_back("showIntestial"); }

void RecordingHostBridge::rateMe() { calls_.emplace_back("rateMe"); }

void RecordingHostBridge::privacyPolicy() { calls_.emplace_back("privacyPolicy"); }

void RecordingHostBridge::closeApp() {
    calls_.emplace_back("closeApp");
    eng::sharedStage().requestQuit();
}

// Exchanging with an empty list guarantees that calls_ is empty afterwards, which a plain move
// would not promise.
std::vector<std::string> RecordingHostBridge::takeCalls() { return std::exchange(calls_, {}); }
