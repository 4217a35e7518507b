#include "game/effects/bubble_pop.h"
#include "game/board/play_constants.h"

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/cage_break.h"
#include "game/effects/effect_support.h"
#include "game/effects/score_popup.h"
#include "game/effects/target_counter.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

namespace {

eng::Animation* animation(const char* name) { return eng::sharedAnimations().animation(name); }

// Where the target icon (on the target panel) is, in the space of `space`.
eng::Vec2 targetIconIn(LevelLayer* hw, eng::Node* space, eng::Vec2 fallback) {
    eng::Node* icon = hw->targetPanel ? hw->targetPanel->childByName("targeticon") : nullptr;
    if (!icon) return fallback;
    return space->toNodeSpace(icon->parent()->toWorldSpace(icon->position()));
}

// A popped top cell is clear again: an atom marks it and a second one flies
// to the target icon, where the counter moves on.
void releaseAtom(LevelLayer* hw, Bubble* n) {
    BoardGrid& grid = *hw->board;
    hw->targetCount += 1;
    hw->sounds.play(Sound::SpecialObject);
    const eng::Vec2 p = hw->metrics.cellCentre(n->cell());
    eng::Sprite* marker = eng::Sprite::fromFrameName("atomic0.png");
    marker->setScale(0.6f);
    marker->setPosition(p);
    grid.bubbleLayer->addChild(marker);
    auto& atoms = grid.level->atoms;
    if (n->column >= 0 && n->column < int(atoms.size())) atoms[size_t(n->column)] = marker;

    eng::Sprite* flyer = eng::Sprite::fromFrameName("atomic0.png");
    flyer->setPosition(p);
    flyer->setGlobalZOrder(45);
    grid.bubbleLayer->addChild(flyer);
    const eng::Vec2 t = targetIconIn(hw, grid.bubbleLayer, p);
    flyer->runAction(act::repeat(act::playFrames(animation("atomic")), 20));
    flyer->runAction(act::sequence({act::together({act::scaleTo(0.3f, 1.5f), act::moveTo(0.3f, {p.x, p.y - 100})}),
                                    act::together({act::scaleTo(0.3f, 0.1f), act::moveTo(0.3f, t)}),
                                    act::call([hw] { TargetCounter::refresh(hw); })}));
}

// The rotating level is won when a burst leaves the pivot with no neighbour:
// the pivot goes and the counter moves on.
void releaseCentre(LevelLayer* hw) {
    Level& level = *hw->board->level;
    if (level.anchorCells.empty()) return;
    const Cell c = level.anchorCells.front();
    Bubble*& centre = level.at(c);
    if (!centre) return;
    for (Bubble* n : hw->neighbourBubbles(c))
        if (n) return;
    hw->targetCount += 1;
    centre->removeFromParent();
    centre = nullptr;
    TargetCounter::refresh(hw);
}

}  // namespace

void BubblePop::start(Bubble* b) {
    eng::Action* pop = act::playFrames(animation("bubbleburst"));
    LevelLayer* hw = effects::gameplayOf(b);
    if (hw && (b->category == category::Colour || b->kind == kind::Glass)) {
        b->burstHold = hw->runningEffects.start(RunningEffect::Burst);
        effects::clearCell(hw, b);
        b->runAction(act::sequence({pop, act::callWithNode([](eng::Node* n) { finish(n); }), act::removeSelf()}));
    } else if (hw && b->category == category::Target) {
        CageBreak::start(b);
        effects::clearCell(hw, b);
        b->removeFromParent();
    } else if (hw && (b->kind == kind::Rainbow || b->kind == kind::Question)) {
        effects::clearCell(hw, b);
        b->removeFromParent();
        hw->dropLooseBubbles();
        hw->trimEmptyRows();
    } else if (hw && b->category == category::Spelled) {
        effects::clearCell(hw, b);
        b->removeFromParent();
    }
    if (hw) hw->sounds.play(Sound::BubblePop);
}

void BubblePop::finish(eng::Node* burst) {
    auto* n = static_cast<Bubble*>(burst);
    LevelLayer* hw = effects::gameplayOf(n);
    if (!hw) return;
    Level& level = *hw->board->level;
    if (n->kind != kind::Glass) {
        eng::Node* host = level.type == LevelType::Rotating ? static_cast<eng::Node*>(hw) : hw->board->bubbleLayer;
        ScorePopup::award(hw, n->position(), kPopPoints, host);
        if (hw->targetCount < level.target) {
            if (level.type == LevelType::ClearTop && n->row == 0 && level.reaperCells.empty())
                releaseAtom(hw, n);
            else if (level.type == LevelType::Rotating)
                releaseCentre(hw);
        }
    }
    effects::stopTouchesAtTarget(hw);
    effects::processFloating(hw);
}

void BubblePop::burstBonus(eng::Sprite* bonus) {
    auto* p = dynamic_cast<LevelLayer*>(bonus->parent());
    if (!p) return;
    eng::Sprite* flash = eng::Sprite::fromFrameName("bubblenewbirst01.png");
    flash->setPosition(bonus->position());
    p->addChild(flash);
    p->sounds.play(Sound::BubblePop);
    const eng::Vec2 at = bonus->position();
    flash->runAction(act::sequence(
        {act::playFrames(animation("bubbleburst")),
         act::call([p, at] { ScorePopup::award(p, at, kBonusPoints, p->board->bubbleLayer); }), act::removeSelf()}));
}
