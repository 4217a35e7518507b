#pragma once
// The sixty levels of the chosen planet on three swipeable pages of twenty:
// open levels show their number and best stars, locked ones a lock.

#include "game/screens/game_screen.h"

namespace eng {
class PagedPane;
}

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
    void levelPressed(int level);

    eng::PagedPane* pages_ = nullptr;
};
