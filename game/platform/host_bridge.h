#pragma once
// What the game asks of the program hosting it: adverts, the rating page,
// the privacy policy and closing. Every request is one-way: the host gives
// no answer and calls nothing back, and a host that cannot serve a request
// ignores it.

#include <memory>

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // Preload a rewarded video; asked at the start of every level.
    virtual void loadRewardedVideoAd() = 0;
    // Load an interstitial advert; asked when a result page is built.
    virtual void loadInterstitialAd() = 0;
    // Show the loaded interstitial; the scene change follows at once.
    virtual void showInterstitialAd() = 0;
    // Open the page where the player can rate the game.
    virtual void rateMe() = 0;
    // Show the privacy policy.
    virtual void privacyPolicy() = 0;
    // Close the application.
    virtual void closeApp() = 0;
};

// The process's host bridge. Until one is set it is a RecordingHostBridge.
HostBridge& hostBridge();
// Replaces the process's host bridge; an empty pointer puts a fresh
// RecordingHostBridge back.
void setHostBridge(std::unique_ptr<HostBridge> bridge);
