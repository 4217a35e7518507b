/*
 * Pops a bubble in the way its kind asks for and settles what follows. createExplosion() empties
 * the cell in each kind's branch; colour and glass bubbles then play a burst whose last steps are
 * onEffectEnd() and removal, while the other kinds leave the layer at once. onEffectEnd() gives
 * the score, moves the target on where the level type calls for it, and then runs the floating
 * pass. createBubbleExplosion() stands apart: it works on bonus sprites that are direct children
 * of the gameplay layer and have no cell.
 */
#include "game/effects/BubbleExplode.h"

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "game/board/Bubble.h"
#include "game/board/LevelLayer.h"
#include "game/board/MyGameScene.h"
#include "game/effects/CageBubbleExplode.h"
#include "game/effects/EffectSupport.h"
#include "game/effects/LevelTargetCountEffect.h"
#include "game/effects/ScoreEffect.h"
#include "game/platform/SoundManager.h"

namespace act = eng::actions;

namespace {

eng::Animation* animation(const char* name) { return eng::sharedAnimations().animation(name); }

// Where the target icon (on the target panel) is, in the space of `space`.
eng::Vec2 targetIconIn(LevelLayer* hw, eng::Node* space, eng::Vec2 fallback) {
    // The icon's position is relative to its own parent, so it goes through world space to reach
    // the other node's space. Without a panel or icon the flyer heads for the fallback, its own
    // starting point.
    eng::Node* icon = hw->targetPanel ? hw->targetPanel->childByName("targeticon") : nullptr;
    if (!icon) return fallback;
    return space->toNodeSpace(icon->parent()->toWorldSpace(icon->position()));
}

// A popped top cell is clear again: an atom marks it and a second one flies
// to the target icon, where the counter moves on.
void releaseAtom(LevelLayer* hw, Bubble* n) {
    MyGameScene& grid = *hw->gameScene;
    // The count rises now, but the display is refreshed only when the flyer lands 0.6 s later.
    // That way onEffectEnd() sees the new count when it decides whether to stop input.
    hw->targetCount += 1;
    g_soundManager.PlaySound(sound::SpecialObject);
    const eng::Vec2 p = Bubble::calculate_Spritepos({float(n->column), float(n->row)});
    eng::Sprite* marker = eng::Sprite::fromFrameName("atomic0.png");
    marker->setScale(0.6f);
    marker->setPosition(p);
    grid.bubbleLayer->addChild(marker);
    auto& atoms = grid.level->atomSprites;
    // One marker is kept per column, which is enough because only row 0 releases atoms.
    if (n->column >= 0 && n->column < int(atoms.size())) atoms[size_t(n->column)] = marker;

    eng::Sprite* flyer = eng::Sprite::fromFrameName("atomic0.png");
    flyer->setPosition(p);
    flyer->setGlobalZOrder(45);
    flyer->setName("leveltargetsprite");
    grid.bubbleLayer->addChild(flyer);
    const eng::Vec2 t = targetIconIn(hw, grid.bubbleLayer, p);
    // Two actions run side by side: this one spins the frames while the next one carries the
    // sprite, first 100 units down while growing, then to the icon while shrinking.
    flyer->runAction(act::repeat(act::playFrames(animation("atomic")), 20));
    flyer->runAction(act::sequence({act::together({act::scaleTo(0.3f, 1.5f), act::moveTo(0.3f, {p.x, p.y - 100})}),
                                    act::together({act::scaleTo(0.3f, 0.1f), act::moveTo(0.3f, t)}),
                                    act::call([hw] { LevelTargetCountEffect::createEffect(hw); })}));
}

// The rotating level is won when a burst leaves the pivot with no neighbour:
// the pivot goes and the counter moves on.
void releaseCentre(LevelLayer* hw) {
    Level& level = *hw->gameScene->level;
    if (level.anchorPositions.empty()) return;
    const eng::Vec2 c = level.anchorPositions.front();
    // A reference to the matrix slot, so that setting it to null below empties the cell. A burst
    // that ends later finds null and can't count the centre twice.
    Bubble*& centre = level.bubbleMatrix[size_t(c.y)][size_t(c.x)];
    if (!centre) return;
    // The neighbour list can hold null entries; a single real bubble is enough to keep the centre
    // in place.
    for (Bubble* n : hw->neighbour_BubblesList(int(c.y), int(c.x)))
        if (n) return;
    hw->targetCount += 1;
    centre->removeFromParent();
    centre = nullptr;
    LevelTargetCountEffect::createEffect(hw);
}

}  // namespace

void BubbleExplode::createExplosion(Bubble* b) {
    eng::Action* pop = act::playFrames(animation("bubbleburst"));
    LevelLayer* hw = effects::gameplayOf(b);
    if (hw && (b->category == category::Colour || b->image_Id == kind::Glass)) {
        b->setName("simplebubble");
        // Emptied before the burst plays, so the grid already treats the bubble as gone while its
        // sprite is still visible.
        effects::clearCell(hw, b);
        // onEffectEnd() comes before removeSelf() because it finds the gameplay layer through the
        // bubble's parent.
        b->runAction(act::sequence({pop, act::callWithNode([](eng::Node* n) { onEffectEnd(n); }), act::removeSelf()}));
    } else if (hw && b->category == category::Target) {
        // The cage effect reads the bubble's parent and position, so it comes before the removal.
        CageBubbleExplode::createExplosion(b);
        effects::clearCell(hw, b);
        b->removeFromParent();
    } else if (hw && (b->image_Id == kind::Rainbow || b->image_Id == kind::Question)) {
        effects::clearCell(hw, b);
        b->removeFromParent();
        // Called directly and not through effects::processFloating(), so this branch also runs in
        // rotating levels.
        hw->findAndProcessFloatingBubbles(0);
        hw->remove_EmptyRows();
    } else if (hw && b->category == category::Spelled) {
        effects::clearCell(hw, b);
        b->removeFromParent();
    }
    g_soundManager.PlaySound(sound::BubblePop);
}

void BubbleExplode::onEffectEnd(eng::Node* burst) {
    auto* n = static_cast<Bubble*>(burst);
    LevelLayer* hw = effects::gameplayOf(n);
    if (!hw) return;
    Level& level = *hw->gameScene->level;
    // Glass bubbles give no score and no target progress, but the floating pass below still runs
    // for them.
    if (n->image_Id != kind::Glass) {
        eng::Node* host = level.gameType == Level::ROTATING ? static_cast<eng::Node*>(hw) : hw->gameScene->bubbleLayer;
        ScoreEffect::createEffect(hw, n->position(), 20, host);
        if (hw->targetCount < level.levelTarget) {
            // An atom needs a burst in row 0 and no reaper cell left in the level; with one reaper
            // remaining, the same burst only scores.
            if (level.gameType == Level::CLEAR_TOP && n->row == 0 && level.reaperCellPositions.empty())
                releaseAtom(hw, n);
            else if (level.gameType == Level::ROTATING)
                releaseCentre(hw);
        }
    }
    effects::stopTouchesAtTarget(hw);
    effects::processFloating(hw);
}

void BubbleExplode::createBubbleExplosion(eng::Sprite* bonus) {
    auto* p = dynamic_cast<LevelLayer*>(bonus->parent());
    if (!p) return;
    eng::Sprite* flash = eng::Sprite::fromFrameName("bubblenewbirst01.png");
    flash->setPosition(bonus->position());
    p->addChild(flash);
    g_soundManager.PlaySound(sound::BubblePop);
    // Copied because the bonus sprite may be gone when the animation ends. Removing that sprite is
    // left to the caller.
    const eng::Vec2 at = bonus->position();
    flash->runAction(act::sequence(
        {act::playFrames(animation("bubbleburst")),
         act::call([p, at] { ScoreEffect::createEffect(p, at, 200, p->gameScene->bubbleLayer); }), act::removeSelf()}));
}
