#pragma once
// The level intro: reads the chosen level's file, shows its number and what
// it asks for, and starts it when play is pressed.

#include "engine/scene/layer.h"

class GameOverPage : public eng::Layer {
public:
    // The second argument is not used.
    static eng::Scene* createScene(int level, int unused);
    void restartGame(eng::Node* sender);
    // Starts the level last read into the level reader as levelNumber, as
    // play does; false for a level type without a variant.
    static bool launchLevel();

    static int levelNumber;

protected:
    GameOverPage() = default;
    bool init();
};
