#pragma once
// The title screen: play, rating, privacy and the music switch; the back key
// closes the game. It owns the game's one sound player.

#include "engine/scene/layer.h"
#include "game/platform/SoundManager.h"
#include "game/platform/screen_id.h"

namespace eng {
class PushButton;
}

class MainPage : public eng::Layer, public IdentifiedScreen {
public:
    const char* screenId() const override { return "title"; }
    static eng::Scene* createScene();
    void goToPlanetPage(eng::Node* sender);
    void like(eng::Node* sender);
    void policy(eng::Node* sender);

    static SoundManager& soundManager;  // g_soundManager

protected:
    MainPage() = default;
    bool init();

private:
    void toggleMusic(eng::PushButton* button);
};
