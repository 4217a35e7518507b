#pragma once
// The pause menu over a running level: resume, restart the level, the music
// and sound-effect switches (each on its own, unlike the main page's one
// switch), the options screen (over the level, which stays paused), and
// leaving the level after the player confirms. The level stands still while
// it is open. The pause key and the back key close it again; with the leave
// question showing, the back key returns to the choices.

#include "engine/base/ref_counted.h"
#include "engine/input/input_events.h"
#include "engine/scene/layer.h"

class LevelScreen;
struct GameContext;

namespace eng {
class PushButton;
}

class PauseMenu : public eng::Layer {
public:
    // Pauses the level and puts the menu over it, in the level's scene.
    static PauseMenu* open(LevelScreen* level, GameContext& context);
    // Keeps the menu's pictures decoded for the whole run. A window draws a
    // picture only once its pixels are ready, and over a level that stands
    // still nothing would draw the menu again when they were: the loading
    // screen has them ready before any level starts.
    static void preloadArt();

    void resume();
    void restart();
    // Shows the question whether to leave; leaving happens on yes.
    void askToLeave();
    void stay();
    void leave();
    void toggleMusic(eng::PushButton* button);
    void toggleSounds(eng::PushButton* button);
    // Lays the options screen over the level; the menu is back when it closes.
    void openOptions();

protected:
    PauseMenu(LevelScreen* level, GameContext& context) : level_(level), context_(context) {}
    bool init();

private:
    void onKeyReleased(eng::KeyCode key, eng::InputEvent& event);

    // The level is this menu's sibling; it outlives the menu on the scene.
    LevelScreen* level_;
    GameContext& context_;
    eng::Node* choices_ = nullptr;
    eng::Node* question_ = nullptr;
};
