#include "app/level_probe.h"

#include "engine/stage/stage.h"
#include "game/board/board_grid.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/screen_id.h"

eng::Node* runningLayer() {
    eng::Scene* scene = eng::sharedStage().runningScene();
    if (!scene) return nullptr;
    const auto& kids = scene->children();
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
    LevelScreen* hw = runningLevel();
    if (!hw) return true;
    if (!hw->popQueue.empty() || !hw->looseEliminators.empty() || !hw->shotsInFlight.empty() ||
        !hw->removalQueue.empty() || !hw->bonusBubbles.empty() || !hw->fallingPieces.empty())
        return false;
    eng::Node* grid = hw->board->bubbleLayer;
    if (grid->hasActionWithTag(LevelLayer::kScrollUpTag) || grid->hasActionWithTag(LevelLayer::kScrollDownTag) ||
        grid->childByName("popScore"))
        return false;
    for (const char* effect : {"leveltargetsprite", "finalspark", "bonusbubbles", "pikaachoo", "simplebubble", "bf"})
        if (hw->childByName(effect)) return false;
    // A popped bubble still bursting in the grid.
    for (eng::Node* n : grid->children())
        if (n->name() == "simplebubble") return false;
    if (hw->cannon->isBusy) return false;
    for (eng::Node* n : hw->children())
        if (n->name() == "fallingbubble" && n->position().y >= 0) return false;
    return true;
}
