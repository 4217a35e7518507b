#pragma once
// Looks into the running screen for the headless tools: which layer is
// showing and whether a level's board has come to rest.

class HelloWorld;
namespace eng {
class Node;
}

// The running screen's layer (the running scene's first child), or null.
eng::Node* runningLayer();
// The running level's gameplay layer, or null on other screens.
HelloWorld* runningLevel();
// Nothing queued, flying, popping, scrolling or falling on screen, no effect
// still playing, the cannon at rest, and no scene change under way.
bool boardIsIdle();
