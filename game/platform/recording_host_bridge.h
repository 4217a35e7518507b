#pragma once
// The headless host: remembers each request by its method name, in order, so
// scripts and tests can see what the game asked for. Closing ends the run
// the way the program would end.

#include <string>
#include <vector>

#include "game/platform/host_bridge.h"

class RecordingHostBridge : public HostBridge {
public:
    void loadRewardedVideoAd() override;
    void loadInterstitialAd() override;
    void showInterstitialAd() override;
    void rateMe() override;
    void privacyPolicy() override;
    // Records the request and asks the engine's loop to quit.
    void closeApp() override;

    // The requests since the last takeCalls, oldest first.
    const std::vector<std::string>& calls() const { return calls_; }
    // Returns the requests recorded so far and starts a new list.
    std::vector<std::string> takeCalls();

private:
    std::vector<std::string> calls_;
};
