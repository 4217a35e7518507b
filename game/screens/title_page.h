#pragma once
// The title screen: play, the options, the run's sound switch, the about
// page, the privacy policy and, on the desktop, quitting; the back key
// closes the game too. It owns the game's one sound player.

#include <string>

#include "engine/ui/push_button.h"
#include "game/platform/sound_player.h"
#include "game/screens/game_screen.h"

namespace eng {
class Label;
}

class TitlePage : public GameScreen {
public:
    const char* screenId() const override { return "title"; }
    static eng::Scene* createScene(GameContext& context);
    void openPlanetMap();
    void openOptions();
    void openAbout();
    // Opens the privacy page in a browser, or says on screen that none could start.
    void showPrivacyPolicy();

protected:
    explicit TitlePage(GameContext& context) : GameScreen(context) {}
    bool init();

private:
    // A round button with its caption under it, added to the page.
    eng::PushButton* addRoundButton(const std::string& image, const std::string& caption, const std::string& name,
                                    eng::Vec2 at, eng::PushButton::Callback onClick);
    // Silences music and effects for this run, or sounds them again; never kept.
    void toggleMusic(eng::PushButton* button);

    eng::Label* musicCaption_ = nullptr;
    eng::Label* notice_ = nullptr;
};
