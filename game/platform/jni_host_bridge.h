#pragma once
// The Android host: each request calls the host activity's static method of
// the same name, signature "()V", through the engine's JNI calls. A missing
// activity class or method is ignored.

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
    void rateMe() override;
    void privacyPolicy() override;
    void closeApp() override;

    const std::string& hostClassPath() const { return hostClassPath_; }

private:
    void callHost(const char* method) const;

    std::string hostClassPath_;
};
