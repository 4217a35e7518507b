#pragma once
// The headless host: remembers each request by its method name, in order, so
// scripts and tests can see what the game asked for. Pages open unless told
// otherwise, and it offers a quit as the desktop does. Closing ends the run
// the way the program would end.

#include <string>
#include <utility>
#include <vector>

#include "game/platform/host_bridge.h"

class RecordingHostBridge : public HostBridge {
public:
    void loadRewardedVideoAd() override;
    void loadInterstitialAd() override;
    void showInterstitialAd() override;
    std::string projectPage() const override { return projectPage_; }
    // Record the request; return whether pages open.
    bool openProjectPage() override;
    bool privacyPolicy() override;
    bool offersQuit() const override { return true; }
    // Records the request and asks the engine's loop to quit.
    void closeApp() override;

    // The requests since the last takeCalls, oldest first.
    const std::vector<std::string>& calls() const { return calls_; }
    // Returns the requests recorded so far and starts a new list.
    std::vector<std::string> takeCalls();

    // The project page it names (empty at first: none).
    void setProjectPage(std::string page) { projectPage_ = std::move(page); }
    // Whether opening a page works from now on, as though a browser started.
    void setPagesOpen(bool open) { pagesOpen_ = open; }

private:
    std::vector<std::string> calls_;
    std::string projectPage_;
    bool pagesOpen_ = true;
};
