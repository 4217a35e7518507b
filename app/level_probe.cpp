#include "app/level_probe.h"

#include "engine/stage/stage.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/screen_id.h"

eng::Node* runningLayer() {
    eng::Scene* scene = eng::sharedStage().runningScene();
    if (!scene) return nullptr;
    const auto& kids = scene->children();
    // A scene without children stands for its own layer, so null means that no scene is running.
    return kids.empty() ? static_cast<eng::Node*>(scene) : kids.front();
}

std::string runningScreenName() {
    const auto* screen = dynamic_cast<const IdentifiedScreen*>(runningLayer());
    return screen ? screen->screenId() : "";
}

LevelScreen* runningLevel() { return dynamic_cast<LevelScreen*>(runningLayer()); }

bool boardIsIdle() {
    const eng::Stage& stage = eng::sharedStage();
    if (stage.isInTransition()) return false;
    LevelScreen* levelScreen = runningLevel();
    if (!levelScreen) return true;
    if (!levelScreen->popQueue.empty() || !levelScreen->looseEliminators.empty() ||
        !levelScreen->shotsInFlight.empty() || !levelScreen->removalQueue.empty() ||
        !levelScreen->bonusBubbles.empty() || !levelScreen->fallingPieces.empty())
        return false;
    eng::Node* grid = levelScreen->board->bubbleLayer;
    if (grid->hasActionWithTag(LevelLayer::kScrollUpTag) || grid->hasActionWithTag(LevelLayer::kScrollDownTag))
        return false;
    // Unlike the level's end check, every running effect: bursts, score
    // popups, the final spark and the backdrop.
    if (levelScreen->runningEffects.isAnyRunning()) return false;
    if (levelScreen->cannon->isBusy) return false;
    // Loose bubbles and dropped shots fall on the level layer until they
    // pass its bottom; what falls within the grid's layer (the grid let go
    // at a win, cages freed by a bomb or lightning) is not waited for.
    for (eng::Node* n : levelScreen->children())
        if (auto* b = dynamic_cast<Bubble*>(n); b && b->isFalling && b->position().y >= 0) return false;
    return true;
}
