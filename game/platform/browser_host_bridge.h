#pragma once
// The host in the browser build: no adverts (their requests do nothing),
// rating and the privacy policy open pages in a new tab, and closing ends
// the game (the page then leaves through the browser's history). The about
// and privacy pages are served from the page's own folder, beside
// index.html, so they are opened by their file names alone; rating opens
// the project's web page instead when the build names one.

#include <functional>
#include <string>

#include "game/platform/host_bridge.h"

class BrowserHostBridge : public HostBridge {
public:
    // Receives the address to open in a new tab.
    using PageOpener = std::function<void(const std::string& address)>;

    // The shipped pages, relative to the page.
    static constexpr const char* kPrivacyPage = "privacy.html";
    static constexpr const char* kAboutPage = "about.html";

#ifdef __EMSCRIPTEN__
    // Opens pages in the browser's new tabs, with the built-in project page.
    BrowserHostBridge();
#endif
    // An empty projectPage makes rating open the about page.
    BrowserHostBridge(PageOpener opener, std::string projectPage);

    void loadRewardedVideoAd() override {}
    void loadInterstitialAd() override {}
    void showInterstitialAd() override {}
    // Opens the project page, or the about page when there is none; a
    // project page that is not an https address is refused with a warning.
    void rateMe() override;
    void privacyPolicy() override;
    // Asks the engine's loop to quit.
    void closeApp() override;

private:
    PageOpener opener_;
    std::string projectPage_;
};
