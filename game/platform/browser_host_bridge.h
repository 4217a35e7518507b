#pragma once
// The host in the browser build: no adverts (their requests do nothing),
// the project page and the privacy policy open in a new tab, and closing
// ends the game (the page then leaves through the browser's history). The
// privacy page is served from the page's own folder, beside index.html, so
// it is opened by its file name alone. A page is left by the browser's own
// ways, so the game offers no quit.

#include <functional>
#include <string>

#include "game/platform/host_bridge.h"

class BrowserHostBridge : public HostBridge {
public:
    // Receives the address to open in a new tab; false when no tab opened.
    using PageOpener = std::function<bool(const std::string& address)>;

    // The shipped privacy page, relative to the page.
    static constexpr const char* kPrivacyPage = "privacy.html";

#ifdef __EMSCRIPTEN__
    // Opens pages in the browser's new tabs, with the built-in project page.
    BrowserHostBridge();
#endif
    // An empty projectPage is none.
    BrowserHostBridge(PageOpener opener, std::string projectPage);

    void loadRewardedVideoAd() override {}
    void loadInterstitialAd() override {}
    void showInterstitialAd() override {}
    std::string projectPage() const override { return projectPage_; }
    // Opens the project page; none, or one that is not an https address, is
    // refused with a warning, and a tab the browser blocks is not opened.
    bool openProjectPage() override;
    bool privacyPolicy() override;
    bool offersQuit() const override { return false; }
    // Asks the engine's loop to quit.
    void closeApp() override;

private:
    PageOpener opener_;
    std::string projectPage_;
};
