#pragma once
// Refreshes the target counter ("done/target") with a pulse, then checks
// whether the level's target has been reached.

class LevelLayer;

class TargetCounter {
public:
    static void refresh(LevelLayer* level);
};
