/*
 * Breaks a bubble into sprites that fall on the level layer. start queues finish as an action on
 * the bubble; finish makes the pieces, adds them to fallingPieces and then calls processFloating.
 */
#include "game/effects/shatter.h"

#include <string>

#include "engine/action/actions.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/effect_support.h"
#include "game/effects/falling_sprite.h"

namespace act = eng::actions;

void Shatter::start(Bubble* bubble, bool remove) {
    if (remove) {
        if (LevelLayer* level = effects::gameplayOf(bubble)) effects::clearCell(level, bubble);
        // finish reads the bubble's parent and position, so it has to run before removeSelf.
        bubble->runAction(act::sequence(
            {act::callWithNode([](eng::Node* n) { finish(static_cast<Bubble*>(n)); }), act::removeSelf()}));
    } else {
        bubble->runAction(act::callWithNode([](eng::Node* n) { finish(static_cast<Bubble*>(n)); }));
    }
}

void Shatter::finish(Bubble* bubble) {
    LevelLayer* level = effects::gameplayOf(bubble);
    if (!level) return;
    // The pieces become children of the level, so the bubble's place goes through world space into
    // level coordinates.
    const eng::Vec2 p = level->toNodeSpace(bubble->parent()->toWorldSpace(bubble->position()));
    const std::string prefix = (bubble->kind == kind::Wood || bubble->kind == kind::CrackedWood) ? "piece"
                               : bubble->kind == kind::Stone                                     ? "hurdlepiece"
                                                                                                 : "icepiece";
    for (int i = 1; i <= 6; ++i) {
        // A missing piece frame gives no piece.
        FallingSprite* piece = FallingSprite::fromFrame(prefix + std::to_string(i) + ".png");
        if (!piece) continue;
        piece->initialize();
        piece->setPosition(p);
        level->addChild(piece);
        // LevelScreen::moveFallingPieces steps the listed pieces and takes them out once they are
        // below y 0.
        level->fallingPieces.push_back(piece);
    }
    effects::processFloating(level);
}
