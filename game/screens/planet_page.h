#pragma once
// The world map: six planets on a tall scrolling map, locked ones showing a
// lock that shakes and says what opens it when pressed. Building it loads
// the player's progress from the stored settings.

#include <string>
#include <vector>

#include "game/screens/game_screen.h"

namespace eng {
class PushButton;
}

class PlanetPage : public GameScreen {
public:
    const char* screenId() const override { return "planetMap"; }
    static eng::Scene* createScene(GameContext& context);

protected:
    // Building the map loads the player's progress from the stored settings.
    explicit PlanetPage(GameContext& context);
    bool init();

private:
    // An open planet shows its levels; a locked one answers with its lock.
    void planetPressed(int index, eng::PushButton* planet);
    void goBack();
};
