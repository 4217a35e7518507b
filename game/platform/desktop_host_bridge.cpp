/*
 * Opens the project page and the shipped privacy page by handing an argument list to the opener,
 * and ends the engine's loop on request. Each page is first turned into a full address, https for
 * the project and file for the privacy page, and any step that fails logs a warning and returns
 * false before the opener runs. Advert requests end in a debug log line.
 */
#include "game/platform/desktop_host_bridge.h"

#include <filesystem>
#include <utility>

#include "engine/base/log.h"
#include "engine/media/shared_files.h"
#include "engine/stage/stage.h"
#include "game/platform/page_address.h"
#include "game/platform/program_launcher.h"

#ifndef QUILLMERE_PROJECT_PAGE
#error "QUILLMERE_PROJECT_PAGE must name the project's https page, or be empty"
#endif

namespace {
void noAdvert(const char* request) { eng::logDebug("host: %s: the desktop shows no adverts", request); }
}  // namespace

// An empty value still builds; openProjectPage then refuses at run time.
const char* DesktopHostBridge::builtInProjectPage() { return QUILLMERE_PROJECT_PAGE; }

DesktopHostBridge::DesktopHostBridge() : DesktopHostBridge(launchProgram, kPrivacyPageFile, builtInProjectPage()) {}

DesktopHostBridge::DesktopHostBridge(PageOpener opener, std::string privacyFile, std::string projectPage)
    : opener_(std::move(opener)), privacyFile_(std::move(privacyFile)), projectPage_(std::move(projectPage)) {}

void DesktopHostBridge::loadRewardedVideoAd() { noAdvert("loadRewardedVideoAd"); }

void DesktopHostBridge::loadInterstitialAd() { noAdvert("loadInterstitialAd"); }

void DesktopHostBridge::showInterstitialAd() { noAdvert("showInterstitialAd"); }

bool DesktopHostBridge::openProjectPage() {
    if (projectPage_.empty()) {
        eng::logWarning("this build names no project page to open");
        return false;
    }
    std::optional<std::string> page = checkedHttpsUrl(projectPage_);
    if (!page) {
        eng::logWarning("project page '%s' is not an https address; not opened", projectPage_.c_str());
        return false;
    }
    // Program first, then the address as an element of its own, the order PageOpener expects.
    return opener_({kOpenerProgram, *page});
}

bool DesktopHostBridge::privacyPolicy() { return openShippedPage(privacyFile_, "privacy"); }

bool DesktopHostBridge::openShippedPage(const std::string& file, const char* what) {
    // Looked up anew on each call; an empty result means the file was not found.
    std::string found = eng::sharedFiles().fullPath(file);
    if (found.empty()) {
        eng::logWarning("%s page %s is missing", what, file.c_str());
        return false;
    }
    // The resource root may be relative to the working folder; the opener
    // must get an absolute address.
    std::error_code ec;
    // With ec given, a failure is reported there instead of thrown, so ec is tested along with the
    // URL. For example, res/privacy.html under the working folder /games/quill becomes
    // /games/quill/res/privacy.html before it is made a URL.
    std::optional<std::string> url = fileUrlForPath(std::filesystem::absolute(found, ec).string());
    if (ec || !url) {
        eng::logWarning("%s page %s cannot be opened", what, found.c_str());
        return false;
    }
    return opener_({kOpenerProgram, *url});
}

void DesktopHostBridge::closeApp() { eng::sharedStage().requestQuit(); }
