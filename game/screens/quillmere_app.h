#pragma once
// The game's start-up hook and its background and foreground hooks. The
// app owns the context its screens share for the whole run.

#include "engine/backend/app_hooks.h"
#include "game/screens/game_context.h"

class QuillmereApp : public eng::AppHooks {
public:
    void launched() override;
    void enteredBackground() override;
    void enteredForeground() override;

    // Set the cannon's feed and a level to start in here before launching.
    GameContext& context() { return context_; }

private:
    GameContext context_;
};
