#pragma once
// The Android host: each request calls one of the host activity's static
// methods, signature "()V", through the engine's JNI calls. The methods'
// names are the activity's own ("loadIntestial", "showIntestial" for the
// interstitial advert, "rateMe" for the project page, which the activity
// opens at its store), kept as the activity spells them. A missing activity
// class or method is ignored, and a page asked of one counts as not opened.
// The app is left by the system's back, so it offers no quit.

#include <string>

#include "game/platform/host_bridge.h"

class JniHostBridge : public HostBridge {
public:
    // The activity class of the game's Android project.
    static constexpr const char* kAndroidHostClassPath = "org/quillmere/game/QuillmereActivity";

    // hostClassPath: the activity class, slash-separated.
    explicit JniHostBridge(std::string hostClassPath = kAndroidHostClassPath);

    void loadRewardedVideoAd() override;
    void loadInterstitialAd() override;
    void showInterstitialAd() override;
    // The built-in project page, for telling the player.
    std::string projectPage() const override;
    bool openProjectPage() override;
    bool privacyPolicy() override;
    bool offersQuit() const override { return false; }
    void closeApp() override;

    const std::string& hostClassPath() const { return hostClassPath_; }

private:
    bool callHost(const char* method) const;

    std::string hostClassPath_;
};
