#include "game/effects/row_lightning.h"

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/backdrop.h"
#include "game/effects/effect_support.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

void RowLightning::start(Bubble* e) {
    eng::Action* lightning = act::playFrames(eng::sharedAnimations().animation("newLightining"));
    e->setBlendMode(eng::BlendMode::Additive);
    eng::Node* grid = e->parent();
    LevelLayer* hw = effects::gameplayOf(e);
    if (!grid || !hw) return;
    if (grid->hasActionWithTag(LevelLayer::kScrollDownTag)) grid->pauseActions();
    e->setLocalZOrder(200);
    e->setPosition(hw->frame.center.x, e->position().y);
    e->runAction(act::sequence({act::callWithNode([](eng::Node* n) { strikeRow(static_cast<Bubble*>(n)); }),
                                act::call([hw] { backdrop::add(hw); }), lightning,
                                act::call([hw] { backdrop::remove(hw); }), act::removeSelf()}));
    hw->sounds.play(Sound::RowEliminator);
}

void RowLightning::strikeRow(Bubble* e) {
    LevelLayer* hw = effects::gameplayOf(e);
    if (!hw) return;
    eng::Node* grid = hw->board->bubbleLayer;
    if (grid->hasActionWithTag(LevelLayer::kScrollDownTag)) grid->resumeActions();
    Level& level = *hw->board->level;
    if (hw->isInGrid(e->cell())) {
        effects::clearCell(hw, e);
        const std::vector<Bubble*> row = level.bubbleMatrix[size_t(e->row)];
        std::vector<Bubble*> handedOn;
        for (Bubble* b : row)
            if (b && hw->strikeBubble(*b)) handedOn.push_back(b);
        if (level.type == LevelType::ClearTop || level.type == LevelType::FreeBunny) hw->popEliminatedRow(handedOn);
    }
    effects::processFloating(hw);
}
