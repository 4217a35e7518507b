#pragma once
// A screen of the game's menus: a layer with an id of its own that shares
// the run's context with the other screens.

#include "engine/scene/layer.h"
#include "game/platform/screen_id.h"
#include "game/screens/game_context.h"

class GameScreen : public eng::Layer, public IdentifiedScreen {
public:
    GameContext& context() const { return context_; }

protected:
    explicit GameScreen(GameContext& context) : context_(context) {}

    GameContext& context_;
};
