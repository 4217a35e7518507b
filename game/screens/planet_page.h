#pragma once
// The world map: six planets on a tall scrolling map, locked ones showing a
// lock. Building it loads the player's progress from the stored settings.

#include <string>
#include <vector>

#include "game/screens/game_screen.h"

class PlanetPage : public GameScreen {
public:
    const char* screenId() const override { return "planetMap"; }
    static eng::Scene* createScene(GameContext& context);

protected:
    // Building the map loads the player's progress from the stored settings.
    explicit PlanetPage(GameContext& context);
    bool init();

private:
    void planetPressed(int index);
};
