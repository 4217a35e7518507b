#pragma once
// The about screen: the game's version, who made it and what it is built
// from, with their licences, and a link to the project's web page when the
// host names one. A link that no browser could open says so on the screen,
// with the address to visit. Its back button and the back key return to
// the title.

#include "engine/input/input_events.h"
#include "game/screens/game_screen.h"

namespace eng {
class Label;
}

class AboutPage : public GameScreen {
public:
    const char* screenId() const override { return "about"; }
    static eng::Scene* createScene(GameContext& context);

    // Opens the project page in a browser, or says why the player must visit it by hand.
    void openProjectPage();
    void goBack();
    // What the screen says about the last link opened; empty until one fails.
    const std::string& notice() const;

protected:
    explicit AboutPage(GameContext& context) : GameScreen(context) {}
    bool init();

private:
    eng::Label* notice_ = nullptr;
};
