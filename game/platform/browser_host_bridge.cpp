/*
 * Opens the game's outside pages through the opener it was given and passes the opener's answer
 * back to the caller. The project page is checked on every call before it reaches the opener; the
 * privacy page is a fixed name and goes straight there.
 */
#include "game/platform/browser_host_bridge.h"

#include <optional>
#include <utility>

#include "engine/base/log.h"
#include "engine/stage/stage.h"
#include "game/platform/desktop_host_bridge.h"
#include "game/platform/page_address.h"

#ifdef __EMSCRIPTEN__
#include "engine/backend/browser_page.h"

BrowserHostBridge::BrowserHostBridge()
    : BrowserHostBridge(eng::openInNewTab, DesktopHostBridge::builtInProjectPage()) {}
#endif

// The opener must hold a callable, as the page calls invoke it without a test.
BrowserHostBridge::BrowserHostBridge(PageOpener opener, std::string projectPage)
    : opener_(std::move(opener)), projectPage_(std::move(projectPage)) {}

bool BrowserHostBridge::openProjectPage() {
    if (projectPage_.empty()) {
        eng::logWarning("this build names no project page to open");
        return false;
    }
    std::optional<std::string> page = checkedHttpsUrl(projectPage_);
    if (!page) {
        eng::logWarning("project page '%s' is not an https address; not opened", projectPage_.c_str());
        return false;
    }
    // Opens the address the check returned, not the stored text.
    return opener_(*page);
}

bool BrowserHostBridge::privacyPolicy() { return opener_(kPrivacyPage); }

void BrowserHostBridge::closeApp() { eng::sharedStage().requestQuit(); }
