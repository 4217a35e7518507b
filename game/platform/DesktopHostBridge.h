#pragma once
// The desktop host: no adverts (their requests only leave a debug log line),
// rating and the privacy policy open pages in the player's browser through
// the desktop's opener, and closing ends the program's loop.

#include <functional>
#include <string>
#include <vector>

#include "game/platform/HostBridge.h"

class DesktopHostBridge : public HostBridge {
public:
    // Receives the opener's whole argv: {kOpenerProgram, address}.
    using PageOpener = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* kOpenerProgram = "xdg-open";
    // The privacy policy shipped in the game's resources.
    static constexpr const char* kPrivacyPageFile = "privacy.html";
    // The project page this build was configured with.
    static const char* builtInProjectPage();

    // Opens pages with the desktop's opener: the shipped privacy page and the
    // built-in project page.
    DesktopHostBridge();
    // privacyFile is looked up in the game's resources when it is asked for.
    DesktopHostBridge(PageOpener opener, std::string privacyFile, std::string projectPage);

    void loadRewardedVideoAd() override;
    void loadIntestial() override;
    void showIntestial() override;
    // Opens the project page; one that is not an https address is refused
    // with a warning.
    void rateMe() override;
    // Opens the privacy page as a file:// URL; a missing page is a warning.
    void privacyPolicy() override;
    // Asks the engine's loop to quit after the current frame.
    void closeApp() override;

private:
    PageOpener opener_;
    std::string privacyFile_;
    std::string projectPage_;
};
