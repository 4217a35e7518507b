// What a landed shot does that both level variants share: its group is
// queued to pop (frozen members thaw instead), and its touch acts on the
// special bubbles beside it.

#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/effects/bomb_blast.h"
#include "game/effects/lazy_swell.h"
#include "game/effects/reveal_glare.h"
#include "game/effects/shatter.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/sound_player.h"

std::vector<Bubble*> LevelScreen::queueMatchingGroup(Bubble* shot) {
    std::vector<Bubble*> group = findConnected(shot, true, true);
    std::vector<Bubble*> popping;
    for (Bubble* b : group) {
        if (b->category == category::Frozen) {
            Shatter::start(b, false);
            b->thawToColour();
        } else {
            popping.push_back(b);
        }
    }
    popQueue.insert(popQueue.begin(), popping.begin(), popping.end());
    return group;
}

void LevelScreen::fillAroundRainbow(Bubble* rainbow, Bubble* shot) {
    auto& matrix = board->level->bubbleMatrix;
    for (eng::Vec2 q : neighbourCells(rainbow->row, rainbow->column)) {
        if (q.x < 0 || matrix[size_t(q.y)][size_t(q.x)]) continue;
        Bubble* fill = board->newColourBubble({shot->kind});
        fill->row = int(q.y);
        fill->column = int(q.x);
        fill->moveToCell();
        board->bubbleLayer->addChild(fill);
        matrix[size_t(q.y)][size_t(q.x)] = fill;
    }
    rainbow->kind = shot->kind;
    rainbow->category = shot->category;
    if (std::string image = Bubble::frameName(shot->kind, shot->category); !image.empty())
        rainbow->setSpriteFrame(image);
}

bool LevelScreen::touchSpecialNeighbour(Bubble* n, Bubble* shot) {
    if (n->category == category::Power && n->kind == kind::RowEliminator) {
        popQueue.push_back(n);
        n->isTriggered = true;
        return true;
    }
    if (n->category == category::Power && n->kind == kind::Rainbow) {
        fillAroundRainbow(n, shot);
        return true;
    }
    if (n->category != category::Obstacle) return false;
    switch (n->kind) {
        case kind::Hidden:
            RevealGlare::start(n);
            board->revealAsColour(n);
            return true;
        case kind::Bomb: BombBlast::start(n); return true;
        case kind::Lazy: {
            // The shot turns lazy; five or more lazy bubbles together swell away.
            shot->category = category::Obstacle;
            shot->kind = kind::Lazy;
            shot->playLazyLook();
            soundPlayer.play(Sound::LazyBubbleHit);
            std::vector<Bubble*> lazy = findConnected(shot, true, true);
            if (lazy.size() >= 5)
                for (Bubble* z : lazy) LazySwell::start(z);
            return true;
        }
        case kind::Wood:
            Shatter::start(n, false);
            n->kind = kind::CrackedWood;
            n->showCrackedWood();
            return true;
        case kind::CrackedWood: Shatter::start(n, true); return true;
        default: return false;
    }
}
