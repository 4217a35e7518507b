#include "game/effects/row_lightning.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/backdrop.h"
#include "game/effects/bomb_blast.h"
#include "game/effects/bubble_pop.h"
#include "game/effects/cage_break.h"
#include "game/effects/effect_support.h"
#include "game/effects/lazy_swell.h"
#include "game/effects/shatter.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

namespace {

// Acts on one entry of the eliminated row; true when the entry is handed on
// to the pop queue instead.
bool handOn(LevelLayer* hw, Bubble* b) {
    if (!b) return false;
    const int k = b->kind;
    if (b->category == category::Power) {
        if (!b->isTriggered) {
            effects::clearCell(hw, b);
            b->removeFromParent(true);
        }
        return false;
    }
    if (b->category == category::Colour && b->isPopped) return false;
    if (k == kind::Glass) {
        BubblePop::start(b);
    } else if (k == kind::Hidden) {
        effects::clearCell(hw, b);
        b->removeFromParent(true);
    } else if (k == kind::Lazy) {
        LazySwell::start(b);
    } else if (k == kind::Stone || k == kind::Wood || k == kind::CrackedWood) {
        Shatter::start(b, true);
    } else if (k == kind::BunnyCage) {
        b->setSpriteFrame("blur.png");
        b->setAnchor({0.5f, 0.5f});
        CageBreak::start(b);
        b->isPopped = true;
        effects::clearCell(hw, b);
        hw->board->dropAsBodies(b);
    } else if (b->category == category::Frozen) {
        Shatter::start(b, true);
    } else if (b->category == category::Spelled) {
        effects::clearCell(hw, b);
        b->removeFromParent(true);
    } else if (k == kind::Gear) {
        auto& gears = hw->board->level->gearCells;
        const eng::Vec2 cell{float(b->column), float(b->row)};
        gears.erase(std::remove(gears.begin(), gears.end(), cell), gears.end());
        effects::clearCell(hw, b);
        b->removeFromParent(true);
    } else if (k == kind::Bomb) {
        BombBlast::start(b);
    } else if (b->category == category::Covered) {
        // A cell covered by a big bubble: the big bubble itself decides, so
        // the cover stays.
        return false;
    } else {
        return true;
    }
    return false;
}

}  // namespace

void RowLightning::start(Bubble* e) {
    eng::Action* lightning = act::playFrames(eng::sharedAnimations().animation("newLightining"));
    e->setBlendMode(eng::BlendMode::Additive);
    eng::Node* grid = e->parent();
    LevelLayer* hw = effects::gameplayOf(e);
    if (!grid || !hw) return;
    if (grid->hasActionWithTag(LevelLayer::kScrollDownTag)) grid->pauseActions();
    e->setLocalZOrder(200);
    e->setPosition(visibleFrame.center.x, e->position().y);
    e->runAction(act::sequence({act::callWithNode([](eng::Node* n) { strikeRow(static_cast<Bubble*>(n)); }),
                                act::call([hw] { backdrop::add(hw); }), lightning,
                                act::call([hw] { backdrop::remove(hw); }), act::removeSelf()}));
    soundPlayer.play(Sound::RowEliminator);
}

void RowLightning::strikeRow(Bubble* e) {
    LevelLayer* hw = effects::gameplayOf(e);
    if (!hw) return;
    eng::Node* grid = hw->board->bubbleLayer;
    if (grid->hasActionWithTag(LevelLayer::kScrollDownTag)) grid->resumeActions();
    Level& level = *hw->board->level;
    if (hw->isInGrid({float(e->column), float(e->row)})) {
        effects::clearCell(hw, e);
        const std::vector<Bubble*> row = level.bubbleMatrix[size_t(e->row)];
        std::vector<Bubble*> handedOn;
        for (Bubble* b : row)
            if (handOn(hw, b)) handedOn.push_back(b);
        if (level.type == LevelType::ClearTop || level.type == LevelType::FreeBunny) hw->popEliminatedRow(handedOn);
    }
    effects::processFloating(hw);
}
