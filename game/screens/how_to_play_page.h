#pragma once
// How to play: three pages (aiming and firing, stars, the three kinds of
// level) drawn with the game's own art, turned by a finger, the wheel or the
// left and right keys, and a way back by its button or the back key to the
// screen it was opened from.

#include <functional>

#include "game/screens/game_screen.h"

namespace eng {
class PagedPane;
}

class HowToPlayPage : public GameScreen {
public:
    const char* screenId() const override { return "howToPlay"; }
    // back makes the scene the page returns to.
    static eng::Scene* createScene(GameContext& context, std::function<eng::Scene*()> back);

    void goBack();
    eng::PagedPane* pages() const { return pages_; }

protected:
    HowToPlayPage(GameContext& context, std::function<eng::Scene*()> back)
        : GameScreen(context), back_(std::move(back)) {}
    bool init();

private:
    std::function<eng::Scene*()> back_;
    eng::PagedPane* pages_ = nullptr;
};
