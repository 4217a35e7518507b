#pragma once
// What the screens of one run of the game share: the visible screen frame,
// the sound player, the player's progress, the planet being looked at, and
// what the command line asked for (a level to start in, the cannon's
// colours). The app owns it for the whole run and hands it to every screen.

#include <string>

#include "game/cannon/cannon_feed.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_player.h"
#include "game/screens/player_progress.h"

struct GameContext {
    ScreenFrame frame;
    SoundPlayer sounds;
    PlayerProgress progress;
    CannonFeed cannonFeed;
    // The planet whose levels the level page shows, from 1.
    int currentPlanet = 0;
    // After loading, go straight into this level (read from startLevelFile,
    // or from its own file when that is empty) instead of the title. A level
    // read from startLevelFile stands in for the level: its win is not saved.
    int startLevel = 0;
    std::string startLevelFile;
    // The start level opens only when the player has unlocked it (the page's
    // address asks for it, not a developer); else the title shows.
    bool startOnlyUnlocked = false;
};
