#pragma once
// The options screen: the music's and the effects' volumes (kept, applied as
// they move), the full screen where the view has one to switch to, and
// showing the hint cards again, How to play (from the title), and resetting
// the player's progress after a yes to "Reset all progress?".
// From the title it is a screen of its own; over a paused level it is laid
// on the level's scene and closing it leaves the level as it was. Its back
// button and the back key go back where it came from.

#include <functional>

#include "engine/input/input_events.h"
#include "game/screens/game_screen.h"

namespace eng {
class Label;
class PushButton;
class Slider;
}  // namespace eng

class OptionsPage : public GameScreen {
public:
    const char* screenId() const override { return "options"; }
    // The screen opened from the title; back returns to the title.
    static eng::Scene* createScene(GameContext& context);
    // Lays the screen over what `parent` shows (a paused level's scene);
    // back removes it and then calls onClose.
    static OptionsPage* openOver(eng::Node* parent, GameContext& context, std::function<void()> onClose);
    // Keeps its pictures decoded for the whole run, as the pause menu's are:
    // over a level that stands still nothing would draw them again.
    static void preloadArt();

    // Answers no to the reset question while it is asked; else goes back.
    void goBack();
    // Shows the question whether to reset; resetting happens on yes.
    void askToReset();
    void resetProgress();
    void keepProgress();
    void toggleFullscreen();
    // Every hint card shows again, once each, as to a new player.
    void showHintsAgain();
    void openHowToPlay();

    eng::Slider* musicSlider() const { return music_; }
    eng::Slider* effectsSlider() const { return effects_; }

protected:
    OptionsPage(GameContext& context, std::function<void()> back) : GameScreen(context), back_(std::move(back)) {}
    bool init();

private:
    void onKeyReleased(eng::KeyCode key, eng::InputEvent& event);
    eng::Slider* addVolumeRow(const char* caption, int volume, float y, const char* name);
    void keepVolumes();
    void update(float seconds) override;

    std::function<void()> back_;
    // A screen of its own (from the title), not laid over a paused level.
    bool ownScene_ = false;
    eng::Node* rows_ = nullptr;
    eng::Node* question_ = nullptr;
    eng::Slider* music_ = nullptr;
    eng::Slider* effects_ = nullptr;
    eng::PushButton* fullscreen_ = nullptr;
    eng::Label* notice_ = nullptr;
};
