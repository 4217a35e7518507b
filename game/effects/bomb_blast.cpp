#include "game/effects/bomb_blast.h"

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/grid_neighbours.h"
#include "game/board/level_layer.h"
#include "game/effects/backdrop.h"
#include "game/effects/effect_support.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

namespace {

eng::Action* frames(const char* name) { return act::playFrames(eng::sharedAnimations().animation(name)); }

}  // namespace

void BombBlast::start(Bubble* bomb) {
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
        act::callWithNode([](eng::Node* n) { strikeNeighbours(n); }),
        frames("BombExplosionAnimation"),
        frames("ww"),
        frames("BombExplosionAnimation1"),
        act::call([hw] {
            if (hw) backdrop::remove(hw);
        }),
        act::call([bomb] {
            LevelLayer* owner = effects::gameplayOf(bomb);
            if (!owner) return;
            effects::clearCell(owner, bomb);
            bomb->removeFromParent(true);
            effects::processFloating(owner);
        }),
        act::removeSelf(),
    }));
    if (hw) hw->sounds.play(Sound::Bomb);
}

void BombBlast::strikeNeighbours(eng::Node* explosion) {
    auto* bomb = dynamic_cast<Bubble*>(explosion->parent());
    LevelLayer* hw = bomb ? effects::gameplayOf(bomb) : nullptr;
    if (!hw) return;
    auto& matrix = hw->board->level->bubbleMatrix;
    std::vector<eng::Vec2> shake;
    for (eng::Vec2 cell : hw->neighbourCells(bomb->row, bomb->column)) {
        if (cell.x < 0) continue;
        Bubble* n = matrix[size_t(cell.y)][size_t(cell.x)];
        if (!n || n->isPopped) continue;
        hw->blastBubble(*n);
        for (eng::Vec2 near : hw->neighbourCells(int(cell.y), int(cell.x))) {
            shake.push_back(near);
            if (near.x < 0) continue;
            for (eng::Vec2 far : hw->neighbourCells(int(near.y), int(near.x))) shake.push_back(far);
        }
    }
    const eng::Vec2 centre = bomb->position();
    for (eng::Vec2 cell : shake) {
        if (cell.x < 0 || !hw->board->level->isInside(int(cell.y), int(cell.x))) continue;
        Bubble* m = matrix[size_t(cell.y)][size_t(cell.x)];
        if (!m) continue;
        const eng::Vec2 d = (m->position() - centre).normalized();
        m->runAction(act::sequence({act::ease(act::moveBy(0.3f, d * 15), eng::Easing::QuadOut),
                                    act::ease(act::moveBy(1.5f, d * -15), eng::Easing::QuadOut)}));
    }
}
