#pragma once
// What the game asks of the program hosting it: adverts, the project's web
// page, the privacy policy and closing. The host calls nothing back; opening
// a page answers whether a browser took it, and every other request is
// one-way (a host that cannot serve one ignores it).

#include <string>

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
    // The project's web page as the player may be told it; empty when the
    // host has none to open.
    virtual std::string projectPage() const = 0;
    // Open the project's web page, where the player can rate the game; false
    // when no browser could be started with it.
    virtual bool openProjectPage() = 0;
    // Show the privacy policy; false when it could not be shown.
    virtual bool privacyPolicy() = 0;
    // Whether the game offers a way of its own to close: a desktop program
    // does, while a page or a phone app is left the way the system leaves it.
    virtual bool offersQuit() const = 0;
    // Close the application.
    virtual void closeApp() = 0;
};

// The process's host bridge. Until one is set it is a RecordingHostBridge.
HostBridge& hostBridge();
// Replaces the process's host bridge; an empty pointer puts a fresh
// RecordingHostBridge back.
void setHostBridge(std::unique_ptr<HostBridge> bridge);
