/*
 * Forwards the host requests to static methods of the activity class, all through callHost, which
 * passes on whether the call was made.
 */
#include "game/platform/jni_host_bridge.h"

#include <utility>

#include "engine/jni/jni_calls.h"
#include "game/platform/desktop_host_bridge.h"

JniHostBridge::JniHostBridge(std::string hostClassPath) : hostClassPath_(std::move(hostClassPath)) {}

void JniHostBridge::loadRewardedVideoAd() { callHost("loadRewardedVideoAd"); }

void JniHostBridge::loadInterstitialAd() { callHost("loadIntestial"); }

void JniHostBridge::showInterstitialAd() { callHost("showIntestial"); }

// Read from the build's configuration, because callHost brings back only a bool.
std::string JniHostBridge::projectPage() const { return DesktopHostBridge::builtInProjectPage(); }

// True means that the activity's method ran, not that a page appeared.
bool JniHostBridge::openProjectPage() { return callHost("rateMe"); }

bool JniHostBridge::privacyPolicy() { return callHost("privacyPolicy"); }

void JniHostBridge::closeApp() { callHost("closeApp"); }

// True when the host method ran.
bool JniHostBridge::callHost(const char* method) const { return eng::callStaticVoid(hostClassPath_.c_str(), method); }
