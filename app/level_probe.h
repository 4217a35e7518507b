#pragma once
// Looks into the running screen for the headless tools: which layer is
// showing and whether a level's board has come to rest.

class LevelScreen;
namespace eng {
class Node;
}

#include <string>

// The running screen's layer (the running scene's first child), or null.
eng::Node* runningLayer();
// The id of the running screen, e.g. "title" (game/platform/screen_id.h);
// empty for a scene that is no screen of the game.
std::string runningScreenName();
// The running level's gameplay layer, or null on other screens.
LevelScreen* runningLevel();
// Nothing queued, flying, popping, scrolling or falling on screen, no effect
// still playing, the cannon at rest, and no scene change under way.
bool boardIsIdle();
