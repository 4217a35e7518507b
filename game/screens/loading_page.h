#pragma once
// The loading screen: shows the game's icon while the shared images,
// animations and sounds are loaded, then opens the main page.

#include <string>

#include "game/screens/game_screen.h"

class SoundPlayer;

class LoadingPage : public GameScreen {
public:
    const char* screenId() const override { return "loading"; }
    static eng::Scene* createScene(GameContext& context);

protected:
    explicit LoadingPage(GameContext& context) : GameScreen(context) {}
    bool init();

private:
    // The shared art and sounds of play, decoded ahead.
    static void preloadPlay(SoundPlayer& sounds);
    void preload();
    void startLevel(int level, const std::string& named);
    void openTitle();
};
