// What a landed shot does that both level variants share: its group is
// queued to pop (frozen members thaw instead), and its touch acts on the
// special bubbles beside it.

#include "engine/base/log.h"
#include "game/board/Bubble.h"
#include "game/board/MyGameScene.h"
#include "game/effects/BombExlodeEffect.h"
#include "game/effects/HiddenBubbleExplode.h"
#include "game/effects/LazyBubbleEffect.h"
#include "game/effects/WoodBubbleEffect.h"
#include "game/gameplay/HelloWorld.h"
#include "game/platform/SoundManager.h"

// Turns a landed shot into pops, thaws and reactions of special neighbours. queueMatchingGroup
// asks findLinked_Bubble for the shot's group, which is empty below three, puts the members that
// are not frozen at the head of matchedBubbles_Queue and returns the whole group, thawed ones
// included: four members with one frozen queue three and return four. touchSpecialNeighbour
// handles one neighbour per call and uses fillAroundRainbow for a rainbow.
std::vector<Bubble*> HelloWorld::queueMatchingGroup(Bubble* shot) {
    std::vector<Bubble*> group = findLinked_Bubble(shot, true, true);
    std::vector<Bubble*> popping;
    for (Bubble* b : group) {
        if (b->category == category::Frozen) {
            WoodBubbleEffect::createEffect(b, false);
            b->freezedtoSimple();
        } else {
            popping.push_back(b);
        }
    }
    matchedBubbles_Queue.insert(matchedBubbles_Queue.begin(), popping.begin(), popping.end());
    return group;
}

// Fills only the empty cells on the board around the rainbow, then gives the rainbow the shot's
// identity; it neither searches for a match nor queues one.
void HelloWorld::fillAroundRainbow(Bubble* rainbow, Bubble* shot) {
    auto& matrix = gameScene->level->bubbleMatrix;
    eng::logDebug("spawning new bubbles in the matrix");
    for (eng::Vec2 q : neighbour_BubblesPositionList(rainbow->row, rainbow->column)) {
        if (q.x < 0 || matrix[size_t(q.y)][size_t(q.x)]) continue;
        eng::logDebug("Filled the empty positions..........row..%f..col..%f.", double(q.y), double(q.x));
        Bubble* fill = gameScene->createSimpleBubble({shot->image_Id});
        fill->row = int(q.y);
        fill->column = int(q.x);
        fill->set_BubblePosition();
        gameScene->bubbleLayer->addChild(fill);
        matrix[size_t(q.y)][size_t(q.x)] = fill;
        eng::logDebug("Filled the empty positions....done...........");
    }
    rainbow->image_Id = shot->image_Id;
    rainbow->category = shot->category;
    // Without an image name the old picture stays, although image_Id and category have already
    // changed.
    if (std::string image = Bubble::get_Bubble_ImageName(shot->image_Id, shot->category); !image.empty())
        rainbow->setSpriteFrame(image);
}

// Returns true when the neighbour reacted, and false for an ordinary bubble or an obstacle that
// has no reaction to touch.
bool HelloWorld::touchSpecialNeighbour(Bubble* n, Bubble* shot) {
    if (n->category == category::Power && n->image_Id == kind::RowEliminator) {
        matchedBubbles_Queue.push_back(n);
        // The mark keeps findAndProcessFloatingBubbles from also putting it in
        // rowEliminator_Queue.
        n->isTriggered = true;
        return true;
    }
    if (n->category == category::Power && n->image_Id == kind::Rainbow) {
        fillAroundRainbow(n, shot);
        return true;
    }
    if (n->category != category::Obstacle) return false;
    switch (n->image_Id) {
        case kind::Hidden:
            HiddenBubbleExplode::createExplosion(n);
            gameScene->hiddenBubbleToSimpleBubble(n);
            return true;
        case kind::Bomb: BombExlodeEffect::createExplosion(n); return true;
        case kind::Lazy: {
            // The shot turns lazy; five or more lazy bubbles together swell away.
            shot->category = category::Obstacle;
            // Must be set before the search, since findLinked_Bubble compares neighbours with the
            // start's image_Id.
            shot->image_Id = kind::Lazy;
            shot->simpleToZombiebubble();
            g_soundManager.PlaySound(sound::LazyBubbleHit);
            std::vector<Bubble*> lazy = findLinked_Bubble(shot, true, true);
            if (lazy.size() >= 5)
                for (Bubble* z : lazy) LazyBubbleEffect::createEffect(z);
            return true;
        }
        case kind::Wood:
            WoodBubbleEffect::createEffect(n, false);
            // The next touch takes the CrackedWood case, so whole wood needs two touches to get
            // there.
            n->image_Id = kind::CrackedWood;
            n->breakwoodBubble();
            return true;
        case kind::CrackedWood:
            eng::logDebug("Cracked wooden bubble hit....");
            WoodBubbleEffect::createEffect(n, true);
            return true;
        default: return false;
    }
}
