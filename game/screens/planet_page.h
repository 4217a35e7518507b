#pragma once
// The world map: six planets on a tall scrolling map, locked ones showing a
// lock. Building it loads the player's progress from the stored settings.

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "game/platform/screen_id.h"

class PlanetPage : public eng::Layer, public IdentifiedScreen {
public:
    const char* screenId() const override { return "planetMap"; }
    static eng::Scene* createScene();

    static void decodeStars(const std::string& text);
    static void decodeScores(const std::string& text);
    // Loads the three stored keys into the statics below.
    static void loadProgress();

    static int unlockedLevel;
    static std::vector<int> levelStars;
    static std::vector<int> bestScores;
    static int unlockedPlanets;
    static int currentPlanet;

protected:
    PlanetPage();
    bool init();

private:
    void planetPressed(int index);
};
