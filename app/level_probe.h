#pragma once
// Looks into the running screen for the headless tools: which layer is
// showing and whether a level's board has come to rest.

class HelloWorld;
namespace eng {
class Node;
}

#include <string>

// The running screen's layer (the running scene's first child), or null.
eng::Node* runningLayer();
// The class name of the running screen's layer, e.g. "MainPage".
std::string runningScreenName();
// The running level's gameplay layer, or null on other screens.
HelloWorld* runningLevel();
// Nothing queued, flying, popping, scrolling or falling on screen, no effect
// still playing, the cannon at rest, and no scene change under way.
bool boardIsIdle();
