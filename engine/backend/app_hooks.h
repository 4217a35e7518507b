#pragma once
// What the game gives the engine to start it: the start-up hook and the
// hooks for going to the background and coming back.

namespace eng {

class AppHooks {
public:
    virtual ~AppHooks() = default;
    // The engine is ready: set up the view and run the first scene.
    virtual void launched() = 0;
    // The window lost focus or was minimised / came back.
    virtual void enteredBackground() = 0;
    virtual void enteredForeground() = 0;
};

}  // namespace eng
