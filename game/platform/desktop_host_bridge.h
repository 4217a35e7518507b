#pragma once
// The desktop host: no adverts (their requests only leave a debug log line),
// rating and the privacy policy open pages in the player's browser through
// the desktop's opener, and closing ends the program's loop. Rating opens
// the project's web page when the build names one, else the about page
// shipped with the game.

#include <functional>
#include <string>
#include <vector>

#include "game/platform/host_bridge.h"

class DesktopHostBridge : public HostBridge {
public:
    // Receives the opener's whole argv: {kOpenerProgram, address}.
    using PageOpener = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* kOpenerProgram = "xdg-open";
    // The privacy policy and the about page shipped in the game's resources.
    static constexpr const char* kPrivacyPageFile = "privacy.html";
    static constexpr const char* kAboutPageFile = "about.html";
    // The project page this build was configured with; empty when there is none.
    static const char* builtInProjectPage();

    // Opens pages with the desktop's opener: the shipped pages and the
    // built-in project page.
    DesktopHostBridge();
    // The files are looked up in the game's resources when they are asked
    // for; an empty projectPage makes rating open the about page.
    DesktopHostBridge(PageOpener opener, std::string privacyFile, std::string aboutFile, std::string projectPage);

    void loadRewardedVideoAd() override;
    void loadInterstitialAd() override;
    void showInterstitialAd() override;
    // Opens the project page, or the about page as a file:// URL when there
    // is none; a project page that is not an https address is refused with
    // a warning, and so is a missing about page.
    void rateMe() override;
    // Opens the privacy page as a file:// URL; a missing page is a warning.
    void privacyPolicy() override;
    // Asks the engine's loop to quit after the current frame.
    void closeApp() override;

private:
    // Opens a file of the resources in the browser; false, with a warning, when it cannot.
    bool openShippedPage(const std::string& file, const char* what);

    PageOpener opener_;
    std::string privacyFile_;
    std::string aboutFile_;
    std::string projectPage_;
};
