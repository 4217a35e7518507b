/*
 * Clears the grid row an eliminator bubble sits in while a lightning animation plays across it.
 * createExplosion turns the bubble itself into the bolt and runs a sequence whose first step is
 * onEffectEnd, so despite that name the row is dealt with before the animation plays. onEffectEnd
 * passes the row's bubbles through handOn, which handles the special kinds on the spot and returns
 * true for the rest, and those may go on to eliminate_Row.
 */
#include "game/effects/RowElimanator.h"

#include <algorithm>

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "game/board/Bubble.h"
#include "game/board/LevelLayer.h"
#include "game/board/MyGameScene.h"
#include "game/effects/Backdrop.h"
#include "game/effects/BombExlodeEffect.h"
#include "game/effects/BubbleExplode.h"
#include "game/effects/CageBubbleExplode.h"
#include "game/effects/EffectSupport.h"
#include "game/effects/LazyBubbleEffect.h"
#include "game/effects/WoodBubbleEffect.h"
#include "game/platform/AppVisibleGameFrame.h"
#include "game/platform/SoundManager.h"

namespace act = eng::actions;

namespace {

// Acts on one entry of the eliminated row; true when the entry is handed on
// to the pop queue instead.
bool handOn(LevelLayer* hw, Bubble* b) {
    if (!b) return false;
    const int k = b->image_Id;
    // Category is tested before kind, so a power bubble never reaches the kind branches below. An
    // untriggered one is taken out without its own effect being started here; one already
    // triggered is left as it is.
    if (b->category == category::Power) {
        if (!b->isTriggered) {
            effects::clearCell(hw, b);
            b->removeFromParent(true);
        }
        return false;
    }
    if (b->category == category::Colour && b->isPopped) return false;
    if (k == kind::Glass) {
        BubbleExplode::createExplosion(b);
    } else if (k == kind::Hidden) {
        effects::clearCell(hw, b);
        b->removeFromParent(true);
    } else if (k == kind::Lazy) {
        LazyBubbleEffect::createEffect(b);
    } else if (k == kind::Stone || k == kind::Wood || k == kind::CrackedWood) {
        WoodBubbleEffect::createEffect(b, true);
    } else if (k == kind::BunnyCage) {
        b->setSpriteFrame("blur.png");
        b->setAnchor({0.5f, 0.5f});
        CageBubbleExplode::createExplosion(b);
        b->isPopped = true;
        effects::clearCell(hw, b);
        hw->gameScene->convert_ToPhysicsBubbles(b);
    } else if (b->category == category::Frozen) {
        WoodBubbleEffect::createEffect(b, true);
    } else if (b->category == category::Spelled) {
        effects::clearCell(hw, b);
        b->removeFromParent(true);
    } else if (k == kind::Gear) {
        // Gear cells are stored with the column as x and the row as y: a gear in column 3 of row 5
        // erases each entry equal to {3, 5}. Without this the list would still name the emptied
        // cell.
        auto& gears = hw->gameScene->level->gearPositions;
        const eng::Vec2 cell{float(b->column), float(b->row)};
        gears.erase(std::remove(gears.begin(), gears.end(), cell), gears.end());
        effects::clearCell(hw, b);
        b->removeFromParent(true);
    } else if (k == kind::Bomb) {
        BombExlodeEffect::createExplosion(b);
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

void RowElimanator::createExplosion(Bubble* e) {
    eng::Action* lightning = act::playFrames(eng::sharedAnimations().animation("newLightining"));
    e->setBlendMode(eng::BlendMode::Additive);
    eng::Node* grid = e->parent();
    LevelLayer* hw = effects::gameplayOf(e);
    if (!grid || !hw) return;
    // Holds a running scroll; onEffectEnd resumes it under the same tag test.
    if (grid->hasActionWithTag(LevelLayer::kScrollDownTag)) grid->pauseActions();
    e->setLocalZOrder(200);
    e->setPosition(g_visibleframeRect.center.x, e->position().y);
    e->runAction(act::sequence({act::callWithNode([](eng::Node* n) { onEffectEnd(static_cast<Bubble*>(n)); }),
                                act::call([hw] { backdrop::add(hw); }), lightning,
                                act::call([hw] { backdrop::remove(hw); }), act::removeSelf()}));
    g_soundManager.PlaySound(sound::RowEliminator);
}

void RowElimanator::onEffectEnd(Bubble* e) {
    LevelLayer* hw = effects::gameplayOf(e);
    if (!hw) return;
    eng::Node* grid = hw->gameScene->bubbleLayer;
    if (grid->hasActionWithTag(LevelLayer::kScrollDownTag)) grid->resumeActions();
    Level& level = *hw->gameScene->level;
    // Guards the row index used below; the argument order is column, then row.
    if (hw->check_IsvalidPosition({float(e->column), float(e->row)})) {
        effects::clearCell(hw, e);
        // Iterates over a copy, because handOn changes the grid while the loop runs. The
        // eliminator's own cell is cleared before the copy is made.
        const std::vector<Bubble*> row = level.bubbleMatrix[size_t(e->row)];
        std::vector<Bubble*> handedOn;
        for (Bubble* b : row)
            if (handOn(hw, b)) handedOn.push_back(b);
        // In other game types the bubbles collected here stay in the grid.
        if (level.gameType == Level::CLEAR_TOP || level.gameType == Level::FREE_BUNNY) hw->eliminate_Row(handedOn);
    }
    effects::processFloating(hw);
}
