#pragma once
// The level intro: reads the chosen level's file, shows its number and what
// it asks for, and starts it when play is pressed.

#include <string>

#include "engine/scene/layer.h"
#include "game/platform/screen_id.h"

class LevelIntroPage : public eng::Layer, public IdentifiedScreen {
public:
    const char* screenId() const override { return "intro"; }
    static eng::Scene* createScene(int level);
    void goOn();
    // Starts the level last read into the level reader as levelNumber, as
    // play does; false for a level type without a variant.
    static bool launchLevel();
    // Reads the level file again and starts the level afresh (the pause
    // menu's restart): a level in play changes what the reader holds.
    static bool relaunchLevel();

    static int levelNumber;
    // The file the level reader last read the level from.
    static std::string levelFile;

protected:
    LevelIntroPage() = default;
    bool init();
};
