/*
 * Runs a bomb as one action sequence on an explosion sprite attached to it. createExplosion()
 * marks the bomb and starts the sequence; despite its name, onEffectEnd() is an early step of it
 * and hits the surrounding cells before the animations play. strike() then hands each neighbour to
 * the effect of its kind, which may be another bomb. The bomb keeps its own cell until the
 * animations are over, and only then does the floating pass run.
 */
#include "game/effects/BombExlodeEffect.h"

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "game/board/Bubble.h"
#include "game/board/GridNeighbours.h"
#include "game/board/LevelLayer.h"
#include "game/board/MyGameScene.h"
#include "game/effects/Backdrop.h"
#include "game/effects/BubbleExplode.h"
#include "game/effects/CageBubbleExplode.h"
#include "game/effects/EffectSupport.h"
#include "game/effects/LazyBubbleEffect.h"
#include "game/effects/WoodBubbleEffect.h"
#include "game/platform/SoundManager.h"

namespace act = eng::actions;

namespace {

eng::Action* frames(const char* name) { return act::playFrames(eng::sharedAnimations().animation(name)); }

// What the bomb does to one neighbour, by its kind.
void strike(LevelLayer* hw, Bubble* n) {
    // The tests run in order and mix category with image_Id, so the first match decides. A kind
    // that matches nothing is left untouched.
    const int k = n->image_Id;
    if (n->category == category::Colour || n->category == category::Spelled || k == kind::Glass || k == kind::Rainbow) {
        n->isPopped = true;
        BubbleExplode::createExplosion(n);
    } else if (k == kind::Bomb) {
        // Not marked here, unlike the other kinds: createExplosion() sets isPopped itself and
        // returns at once on a bomb that already has it.
        BombExlodeEffect::createExplosion(n);
    } else if (k == kind::Lazy) {
        n->isPopped = true;
        LazyBubbleEffect::createEffect(n);
    } else if (k == kind::Stone || k == kind::CrackedWood) {
        n->isPopped = true;
        WoodBubbleEffect::createEffect(n, true);
    } else if (k == kind::Wood) {
        n->isPopped = true;
        WoodBubbleEffect::createEffect(n, false);
    } else if (n->category == category::Frozen) {
        n->isPopped = true;
        WoodBubbleEffect::createEffect(n, true);
    } else if (k == kind::Hidden) {
        effects::clearCell(hw, n);
        n->removeFromParent(true);
    } else if (k == kind::BunnyCage) {
        n->setSpriteFrame("blur.png");
        n->setAnchor({0.5f, 0.5f});
        n->isPopped = true;
        // Has to run while the cage still has its parent in the grid, because the blast is placed
        // through that parent.
        CageBubbleExplode::createExplosion(n);
        hw->gameScene->convert_ToPhysicsBubbles(n);
        effects::clearCell(hw, n);
    }
}

}  // namespace

void BombExlodeEffect::createExplosion(Bubble* bomb) {
    // The mark keeps later floating passes and neighbouring rings from
    // setting off a bomb that is already exploding.
    if (bomb->isPopped) return;
    bomb->isPopped = true;
    eng::Sprite* boom = eng::Sprite::fromFrameName("boom1.png");
    boom->setScale(3);
    boom->setPosition(28, 28);
    bomb->addChild(boom);
    LevelLayer* hw = effects::gameplayOf(bomb);
    boom->runAction(act::sequence({
        act::call([hw] {
            if (hw) backdrop::add(hw);
        }),
        act::callWithNode([](eng::Node* n) { onEffectEnd(n); }),
        frames("BombExplosionAnimation"),
        frames("ww"),
        frames("BombExplosionAnimation1"),
        act::call([hw] {
            if (hw) backdrop::remove(hw);
        }),
        act::call([bomb] {
            // The layer is looked up again because the bomb may have left the grid while the
            // animations played; without a layer there is nothing to clean up.
            LevelLayer* owner = effects::gameplayOf(bomb);
            if (!owner) return;
            // The cell is emptied before the floating pass, so bubbles that hung only from the
            // bomb can drop.
            effects::clearCell(owner, bomb);
            bomb->removeFromParent(true);
            effects::processFloating(owner);
        }),
        act::removeSelf(),
    }));
    g_soundManager.PlaySound(sound::Bomb);
}

void BombExlodeEffect::onEffectEnd(eng::Node* explosion) {
    auto* bomb = dynamic_cast<Bubble*>(explosion->parent());
    LevelLayer* hw = bomb ? effects::gameplayOf(bomb) : nullptr;
    if (!hw) return;
    auto& matrix = hw->gameScene->level->bubbleMatrix;
    std::vector<eng::Vec2> shake;
    // Positions hold the column in x and the row in y, and a negative x stands for a neighbour
    // that doesn't exist.
    for (eng::Vec2 cell : hw->neighbour_BubblesPositionList(bomb->row, bomb->column)) {
        if (cell.x < 0) continue;
        Bubble* n = matrix[size_t(cell.y)][size_t(cell.x)];
        // Skipping popped bubbles ends the chain: a second bomb set off from here finds this one
        // already marked.
        if (!n || n->isPopped) continue;
        strike(hw, n);
        // Gathers cells up to two steps beyond each struck neighbour. Repeats and outside cells
        // are let in here; the loop below drops the outside ones.
        for (eng::Vec2 near : hw->neighbour_BubblesPositionList(int(cell.y), int(cell.x))) {
            shake.push_back(near);
            if (near.x < 0) continue;
            for (eng::Vec2 far : hw->neighbour_BubblesPositionList(int(near.y), int(near.x))) shake.push_back(far);
        }
    }
    const eng::Vec2 centre = bomb->position();
    for (eng::Vec2 cell : shake) {
        if (cell.x < 0 || !grid::isInside(int(cell.y), int(cell.x))) continue;
        // The matrix is read afresh, so cells that strike() has just emptied are passed over.
        Bubble* m = matrix[size_t(cell.y)][size_t(cell.x)];
        if (!m) continue;
        // d points away from the bomb: a bubble straight to its right gets (1, 0), moves 15 units
        // right in 0.3 s and drifts back in 1.5 s.
        const eng::Vec2 d = (m->position() - centre).normalized();
        m->runAction(act::sequence({act::ease(act::moveBy(0.3f, d * 15), eng::Easing::QuadOut),
                                    act::ease(act::moveBy(1.5f, d * -15), eng::Easing::QuadOut)}));
    }
}
