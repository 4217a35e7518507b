#pragma once
// Everything a level is started with: its number and file, the screen it is
// played on, the game's sound player and where it leads out. The screen that
// starts levels fills it in (the screens sit above the gameplay, and the level
// never names them).

#include <functional>

#include "game/board/level_file.h"
#include "game/platform/screen_frame.h"

class CannonFeed;
class LevelScreen;
class SoundPlayer;
namespace eng {
class Scene;
}

struct LevelExits {
    // The scene leaving the level opens.
    std::function<eng::Scene*()> back;
    // The result page for a finished level.
    std::function<eng::Scene*(int level, int score, bool won, int stars)> result;
    // The same level started afresh, as its intro page's play button starts it.
    std::function<void()> restart;
    // Opens the pause menu over the level (the pause button, the pause key).
    std::function<void(LevelScreen* level)> pause;
};

struct LevelSetup {
    int number = 0;
    LevelFile file;
    // The visible screen; the level fits its own design rectangle into its copy.
    ScreenFrame frame;
    SoundPlayer* sounds = nullptr;
    // Colours new cannon bubbles take in turn; null or empty for random draws.
    CannonFeed* cannonFeed = nullptr;
    LevelExits exits;
};
