/*
 * Removes a bubble from the grid in the way its category or kind calls for, and settles the
 * result. Colour and glass bubbles empty their cell at once but stay on screen for the burst;
 * finish then scores, moves the target on and drops what has come loose. The other kinds handled
 * here leave immediately without a burst. The level is reached through the bubble's parents, so
 * each step that needs it runs before the bubble is removed.
 */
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
eng::Vec2 targetIconIn(LevelLayer* level, eng::Node* space, eng::Vec2 fallback) {
    eng::Node* icon = level->targetPanel ? level->targetPanel->childByName("targeticon") : nullptr;
    if (!icon) return fallback;
    // The icon and the flyer have different parents, so the position goes through world space.
    return space->toNodeSpace(icon->parent()->toWorldSpace(icon->position()));
}

// A popped top cell is clear again: an atom marks it and a second one flies
// to the target icon, where the counter moves on.
void releaseAtom(LevelLayer* level, Bubble* n) {
    BoardGrid& board = *level->board;
    // The count rises now, while the shown counter is refreshed when the flyer arrives 0.6 s
    // later.
    level->targetCount += 1;
    level->sounds.play(Sound::SpecialObject);
    const eng::Vec2 p = level->metrics.cellCentre(n->cell());
    eng::Sprite* marker = eng::Sprite::fromFrameName("atomic0.png");
    marker->setScale(0.6f);
    marker->setPosition(p);
    board.bubbleLayer->addChild(marker);
    auto& atoms = board.level->atoms;
    // Atoms are indexed by column; a column beyond the list still gets its marker on screen but no
    // entry.
    if (n->column >= 0 && n->column < int(atoms.size())) atoms[size_t(n->column)] = marker;

    eng::Sprite* flyer = eng::Sprite::fromFrameName("atomic0.png");
    flyer->setPosition(p);
    flyer->setGlobalZOrder(45);
    board.bubbleLayer->addChild(flyer);
    const eng::Vec2 t = targetIconIn(level, board.bubbleLayer, p);
    flyer->runAction(act::repeat(act::playFrames(animation("atomic")), 20));
    // First 0.3 s down by 100 while growing to 1.5, then 0.3 s to the icon while shrinking to 0.1.
    flyer->runAction(act::sequence({act::together({act::scaleTo(0.3f, 1.5f), act::moveTo(0.3f, {p.x, p.y - 100})}),
                                    act::together({act::scaleTo(0.3f, 0.1f), act::moveTo(0.3f, t)}),
                                    act::call([level] { TargetCounter::refresh(level); })}));
}

// The rotating level is won when a burst leaves the pivot with no neighbour:
// the pivot goes and the counter moves on.
void releaseCentre(LevelLayer* level) {
    Level& grid = *level->board->level;
    if (grid.anchorCells.empty()) return;
    const Cell c = grid.anchorCells.front();
    // A reference into the matrix, so setting it to null below empties the cell itself.
    Bubble*& centre = grid.at(c);
    if (!centre) return;
    for (Bubble* n : level->neighbourBubbles(c))
        if (n) return;
    level->targetCount += 1;
    centre->removeFromParent();
    centre = nullptr;
    TargetCounter::refresh(level);
}

}  // namespace

void BubblePop::start(Bubble* b) {
    eng::Action* pop = act::playFrames(animation("bubbleburst"));
    LevelLayer* level = effects::gameplayOf(b);
    if (level && (b->category == category::Colour || b->kind == kind::Glass)) {
        // The hold is stored on the bubble, so the burst counts as running beyond this call.
        b->burstHold = level->runningEffects.start(RunningEffect::Burst);
        // The cell is free before the animation starts; row and column stay on the bubble, and
        // finish still reads them.
        effects::clearCell(level, b);
        // finish comes before removeSelf because it finds the level through the bubble's parent.
        b->runAction(act::sequence({pop, act::callWithNode([](eng::Node* n) { finish(n); }), act::removeSelf()}));
    } else if (level && b->category == category::Target) {
        // The cage must still have its parent here: CageBreak places the blast and the bunny in
        // that layer.
        CageBreak::start(b);
        effects::clearCell(level, b);
        b->removeFromParent();
    } else if (level && (b->kind == kind::Rainbow || b->kind == kind::Question)) {
        effects::clearCell(level, b);
        b->removeFromParent();
        // With no burst there is no finish to do this later. These calls also run in the rotating
        // level, which processFloating leaves out.
        level->dropLooseBubbles();
        level->trimEmptyRows();
    } else if (level && b->category == category::Spelled) {
        effects::clearCell(level, b);
        b->removeFromParent();
    }
    if (level) level->sounds.play(Sound::BubblePop);
}

void BubblePop::finish(eng::Node* burst) {
    auto* n = static_cast<Bubble*>(burst);
    LevelLayer* level = effects::gameplayOf(n);
    if (!level) return;
    Level& grid = *level->board->level;
    // Glass earns no points and moves no target, but its going can still loosen other bubbles.
    if (n->kind != kind::Glass) {
        eng::Node* host = grid.type == LevelType::Rotating ? static_cast<eng::Node*>(level) : level->board->bubbleLayer;
        ScorePopup::award(level, n->position(), kPopPoints, host);
        // Once the target is met, further bursts score without raising the count.
        if (level->targetCount < grid.target) {
            // In a clear-top level a top-row burst counts once no reaper is left.
            if (grid.type == LevelType::ClearTop && n->row == 0 && grid.reaperCells.empty())
                releaseAtom(level, n);
            else if (grid.type == LevelType::Rotating)
                releaseCentre(level);
        }
    }
    // Must follow the count: with a target of 9, the burst that takes it from 8 to 9 ends input
    // here.
    effects::stopTouchesAtTarget(level);
    effects::processFloating(level);
}

void BubblePop::burstBonus(eng::Sprite* bonus) {
    // A bonus bubble sits directly on the level layer, not two levels below it like a grid bubble.
    auto* p = dynamic_cast<LevelLayer*>(bonus->parent());
    if (!p) return;
    eng::Sprite* flash = eng::Sprite::fromFrameName("bubblenewbirst01.png");
    flash->setPosition(bonus->position());
    p->addChild(flash);
    p->sounds.play(Sound::BubblePop);
    // Copied, so the later award does not depend on the bonus sprite still being there.
    const eng::Vec2 at = bonus->position();
    flash->runAction(act::sequence(
        {act::playFrames(animation("bubbleburst")),
         act::call([p, at] { ScorePopup::award(p, at, kBonusPoints, p->board->bubbleLayer); }), act::removeSelf()}));
}
