/*
 * Breaks a bubble into falling pieces and, if asked, takes it out of the grid. createEffect
 * schedules onEffectEnd as an action on the bubble; onEffectEnd adds the pieces to the level layer
 * and to fallingPieces, whose timer in HelloWorld moves and removes them.
 */
#include "game/effects/WoodBubbleEffect.h"

#include <string>

#include "engine/action/actions.h"
#include "game/board/Bubble.h"
#include "game/board/LevelLayer.h"
#include "game/effects/EffectSupport.h"
#include "game/effects/FallingEffect.h"

namespace act = eng::actions;

void WoodBubbleEffect::createEffect(Bubble* bubble, bool remove) {
    if (remove) {
        if (LevelLayer* hw = effects::gameplayOf(bubble)) effects::clearCell(hw, bubble);
        // Removal must follow onEffectEnd, which still needs the bubble's parent and position.
        bubble->runAction(act::sequence(
            {act::callWithNode([](eng::Node* n) { onEffectEnd(static_cast<Bubble*>(n)); }), act::removeSelf()}));
    } else {
        bubble->runAction(act::callWithNode([](eng::Node* n) { onEffectEnd(static_cast<Bubble*>(n)); }));
    }
}

void WoodBubbleEffect::onEffectEnd(Bubble* bubble) {
    LevelLayer* hw = effects::gameplayOf(bubble);
    if (!hw) return;
    // Pieces are children of the layer, not of the bubble's parent, so the position goes through
    // world space.
    const eng::Vec2 p = hw->toNodeSpace(bubble->parent()->toWorldSpace(bubble->position()));
    // Anything but wood and stone, frozen bubbles included, gets the ice pieces: icepiece1.png to
    // icepiece6.png.
    const std::string prefix = (bubble->image_Id == kind::Wood || bubble->image_Id == kind::CrackedWood) ? "piece"
                               : bubble->image_Id == kind::Stone                                         ? "hurdlepiece"
                                                                                                         : "icepiece";
    for (int i = 1; i <= 6; ++i) {
        // A missing piece frame gives no piece.
        FallingEffect* piece = FallingEffect::createWithFrameCache(prefix + std::to_string(i) + ".png");
        if (!piece) continue;
        piece->initialize();
        piece->setPosition(p);
        hw->addChild(piece);
        hw->fallingPieces.push_back(piece);
    }
    effects::processFloating(hw);
}
