/*
 * Turns an eliminator bubble into a bolt of lightning and strikes its grid row. start dresses the
 * bubble and queues its actions; strikeRow runs as the first of them, ahead of the backdrop and
 * the frames, so the row is struck while the bolt is only beginning to play.
 */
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
    eng::Node* bubbleLayer = e->parent();
    LevelLayer* level = effects::gameplayOf(e);
    if (!bubbleLayer || !level) return;
    // A scrolling layer is held still until strikeRow, the first step of the sequence below,
    // resumes it.
    if (bubbleLayer->hasActionWithTag(LevelLayer::kScrollDownTag)) bubbleLayer->pauseActions();
    e->setLocalZOrder(200);
    e->setPosition(level->frame.center.x, e->position().y);
    e->runAction(act::sequence({act::callWithNode([](eng::Node* n) { strikeRow(static_cast<Bubble*>(n)); }),
                                act::call([level] { backdrop::add(level); }), lightning,
                                act::call([level] { backdrop::remove(level); }), act::removeSelf()}));
    level->sounds.play(Sound::RowEliminator);
}

void RowLightning::strikeRow(Bubble* e) {
    LevelLayer* level = effects::gameplayOf(e);
    if (!level) return;
    eng::Node* bubbleLayer = level->board->bubbleLayer;
    if (bubbleLayer->hasActionWithTag(LevelLayer::kScrollDownTag)) bubbleLayer->resumeActions();
    Level& grid = *level->board->level;
    if (level->isInGrid(e->cell())) {
        effects::clearCell(level, e);
        // A copy of the row, so that a strike that changes the matrix cannot upset the loop. It is
        // taken after the bolt's own cell is cleared.
        const std::vector<Bubble*> row = grid.bubbleMatrix[size_t(e->row)];
        std::vector<Bubble*> handedOn;
        for (Bubble* b : row)
            if (b && level->strikeBubble(*b)) handedOn.push_back(b);
        if (grid.type == LevelType::ClearTop || grid.type == LevelType::FreeBunny) level->popEliminatedRow(handedOn);
    }
    effects::processFloating(level);
}
