/*
 * Plays a bomb's explosion as one sequence on a sprite attached to the bomb. The backdrop goes up
 * and the neighbours are struck before the first frames play; the bomb keeps its cell until the
 * frames end, and then the floating pass runs. The level is found through the bomb's parents, so
 * the bomb must still be in the grid's layer when it starts.
 */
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
    LevelLayer* level = effects::gameplayOf(bomb);
    boom->runAction(act::sequence({
        act::call([level] {
            if (level) backdrop::add(level);
        }),
        act::callWithNode([](eng::Node* n) { strikeNeighbours(n); }),
        frames("BombExplosionAnimation"),
        frames("ww"),
        frames("BombExplosionAnimation1"),
        act::call([level] {
            if (level) backdrop::remove(level);
        }),
        act::call([bomb] {
            // Looked up afresh, because the bomb may have left the layer while the frames played.
            LevelLayer* owner = effects::gameplayOf(bomb);
            if (!owner) return;
            // The cell is emptied before the floating pass, or the bomb would still count as part
            // of the grid.
            effects::clearCell(owner, bomb);
            bomb->removeFromParent(true);
            effects::processFloating(owner);
        }),
        act::removeSelf(),
    }));
    if (level) level->sounds.play(Sound::Bomb);
}

// Works in two passes: strike the neighbours and note the cells around them, then push whatever is
// left there. Pushing waits because striking can change the grid.
void BombBlast::strikeNeighbours(eng::Node* explosion) {
    auto* bomb = dynamic_cast<Bubble*>(explosion->parent());
    LevelLayer* level = bomb ? effects::gameplayOf(bomb) : nullptr;
    if (!level) return;
    Level& grid = *level->board->level;
    // The cells one and two steps out from each neighbour struck.
    std::vector<Cell> shake;
    for (const std::optional<Cell>& cell : level->neighbourCells(bomb->cell())) {
        if (!cell) continue;
        Bubble* n = grid.at(*cell);
        // Skipping popped neighbours stops two adjacent bombs from striking each other without
        // end.
        if (!n || n->isPopped) continue;
        level->blastBubble(*n);
        for (const std::optional<Cell>& near : level->neighbourCells(*cell)) {
            if (!near) continue;
            shake.push_back(*near);
            for (const std::optional<Cell>& far : level->neighbourCells(*near))
                if (far) shake.push_back(*far);
        }
    }
    const eng::Vec2 centre = bomb->position();
    for (Cell cell : shake) {
        // A struck neighbour may have trimmed rows off the grid.
        if (!grid.isInside(cell)) continue;
        Bubble* m = grid.at(cell);
        if (!m) continue;
        // The direction points away from the bomb: 15 units out in 0.3 s, then the same 15 back in
        // 1.5 s, so the bubble ends where it began.
        const eng::Vec2 d = (m->position() - centre).normalized();
        m->runAction(act::sequence({act::ease(act::moveBy(0.3f, d * 15), eng::Easing::QuadOut),
                                    act::ease(act::moveBy(1.5f, d * -15), eng::Easing::QuadOut)}));
    }
}
