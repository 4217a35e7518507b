#pragma once
// The loading screen: shows the game's icon while the shared images,
// animations and sounds are loaded, then opens the main page.

#include <string>

#include "engine/scene/layer.h"
#include "game/platform/screen_id.h"

class LoadingPage : public eng::Layer, public IdentifiedScreen {
public:
    const char* screenId() const override { return "loading"; }
    static eng::Scene* createScene();
    static LoadingPage* create();
    // After loading, go straight into this level (read from levelFile, or
    // from its own file when empty) instead of the main page.
    static void startLevelAfterLoading(int level, std::string levelFile);

protected:
    LoadingPage() = default;
    bool init();

private:
    void preload();
};
