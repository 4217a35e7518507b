#pragma once
// The desktop host: no adverts (their requests only leave a debug log line),
// the project page and the privacy policy open in the player's browser
// through the desktop's opener, and closing ends the program's loop. A page
// counts as opened once the opener has started; an opener that cannot start
// (none installed) is a page not opened.

#include <functional>
#include <string>
#include <vector>

#include "game/platform/host_bridge.h"

class DesktopHostBridge : public HostBridge {
public:
    // Receives the opener's whole argv: {kOpenerProgram, address}.
    using PageOpener = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* kOpenerProgram = "xdg-open";
    // The privacy policy shipped in the game's resources.
    static constexpr const char* kPrivacyPageFile = "privacy.html";
    // The project page this build was configured with; empty when there is none.
    static const char* builtInProjectPage();

    // Opens pages with the desktop's opener: the shipped privacy page and
    // the built-in project page.
    DesktopHostBridge();
    // The privacy file is looked up in the game's resources when it is asked
    // for; an empty projectPage is none.
    DesktopHostBridge(PageOpener opener, std::string privacyFile, std::string projectPage);

    void loadRewardedVideoAd() override;
    void loadInterstitialAd() override;
    void showInterstitialAd() override;
    std::string projectPage() const override { return projectPage_; }
    // Opens the project page; none, or one that is not an https address, is
    // refused with a warning.
    bool openProjectPage() override;
    // Opens the privacy page as a file:// URL; a missing page is a warning.
    bool privacyPolicy() override;
    bool offersQuit() const override { return true; }
    // Asks the engine's loop to quit after the current frame.
    void closeApp() override;

private:
    // Opens a file of the resources in the browser; false, with a warning, when it cannot.
    bool openShippedPage(const std::string& file, const char* what);

    PageOpener opener_;
    std::string privacyFile_;
    std::string projectPage_;
};
