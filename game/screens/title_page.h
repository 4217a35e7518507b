#pragma once
// The title screen: play, rating, privacy and the music switch; the back key
// closes the game. It owns the game's one sound player.

#include "game/platform/sound_player.h"
#include "game/screens/game_screen.h"

namespace eng {
class PushButton;
}

class TitlePage : public GameScreen {
public:
    const char* screenId() const override { return "title"; }
    static eng::Scene* createScene(GameContext& context);
    void openPlanetMap();
    void openRatingPage();
    void showPrivacyPolicy();

protected:
    explicit TitlePage(GameContext& context) : GameScreen(context) {}
    bool init();

private:
    void toggleMusic(eng::PushButton* button);
};
