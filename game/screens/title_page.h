#pragma once
// The title screen: play, rating, privacy and the music switch; the back key
// closes the game. It owns the game's one sound player.

#include "engine/scene/layer.h"
#include "game/platform/screen_id.h"
#include "game/platform/sound_player.h"

namespace eng {
class PushButton;
}

class TitlePage : public eng::Layer, public IdentifiedScreen {
public:
    const char* screenId() const override { return "title"; }
    static eng::Scene* createScene();
    void openPlanetMap();
    void openRatingPage();
    void showPrivacyPolicy();

    static SoundPlayer& soundManager;  // soundPlayer

protected:
    TitlePage() = default;
    bool init();

private:
    void toggleMusic(eng::PushButton* button);
};
