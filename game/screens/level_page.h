#pragma once
// The sixty levels of the chosen planet on three swipeable pages of twenty:
// open levels show their number and best stars, locked ones a lock under
// their number dimmed, and shake and say what opens them when pressed.

#include "game/screens/game_screen.h"

namespace eng {
class PagedPane;
class PushButton;
}  // namespace eng

class LevelPage : public GameScreen {
public:
    const char* screenId() const override { return "levelPage"; }
    static eng::Scene* createScene(GameContext& context);
    // The page view, for the headless state line.
    eng::PagedPane* pages() const { return pages_; }

protected:
    explicit LevelPage(GameContext& context) : GameScreen(context) {}
    bool init();

private:
    void levelPressed(int level, eng::PushButton* tile);
    void goBack();

    eng::PagedPane* pages_ = nullptr;
};
