/*
 * Holds the loaded and the waiting bubble, fires the first and swaps the two. The front of the
 * magazine is the loaded bubble, a child of the glass, and the back is the waiting one, a child of
 * the layer. Firing and swapping change the magazine at once, while the bubbles take half a second
 * to arrive; isBusy spans that time. Parts must be placed with placeOn before the magazine is
 * filled, since the glass and the stand give the bubbles their places.
 */
#include "game/cannon/bubble_cannon.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/contact_masks.h"
#include "game/board/level_layer.h"
#include "game/cannon/cannon_feed.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

namespace {

// The waiting bubble is small for a finger: a touch this near its centre
// takes it too, some 44 CSS px across on a 360 px wide phone. The circle
// stays below the touch line, so no shot is taken for a swap.
constexpr float kSwapReach = 48;

}  // namespace

BubbleCannon* BubbleCannon::create(const std::string& barrelFrame, const std::string& standFrame) {
    auto* cannon = new BubbleCannon();
    if (!cannon->assemble(barrelFrame, standFrame)) return nullptr;
    return cannon;
}

BubbleCannon::~BubbleCannon() = default;

bool BubbleCannon::assemble(const std::string& barrelFrame, const std::string& standFrame) {
    glass = eng::Sprite::fromFrameName("glass-trim.png");
    glass->setName("shotBubblePosition");
    barrel = eng::Sprite::fromFrameName(barrelFrame);
    stand = eng::Sprite::fromFrameName(standFrame);
    return true;
}

void BubbleCannon::placeOn(eng::Vec2 position, LevelLayer* layer) {
    stand->setPosition(position);
    stand->setScale(0.75f);
    barrel->setPosition(position);
    barrel->setScale(0.75f);
    const eng::Size barrelSize = barrel->contentSize();
    glass->setPosition(barrelSize.width / 2, barrelSize.height / 2);
    glass->setName("bubbleglass");
    glass->setScale(0.8f);
    layer->addChild(stand, 1);
    layer->addChild(barrel, 2);
    // As a child of the barrel, the glass turns and recoils with it and carries the loaded bubble
    // along; its position is therefore in the barrel's space.
    barrel->addChild(glass, 3);
}

eng::Vec2 BubbleCannon::position() const { return stand->position(); }

void BubbleCannon::setRotation(float degrees) { barrel->setRotation(degrees); }

eng::Vec2 BubbleCannon::nextBubbleSpot(const LevelLayer* layer) const {
    const eng::Rect& design = layer->frame.designRect;
    return {design.origin.x + float(nextBubbleX), design.origin.y + float(nextBubbleY)};
}

// An active feed overrides the colours passed in and is advanced once per new bubble, so bubbles
// must be made in the order they are to be shot.
Bubble* BubbleCannon::newMagazineBubble(LevelLayer* layer, const std::vector<int>& colours) {
    if (layer->cannonFeed && layer->cannonFeed->isActive())
        return layer->board->newColourBubble({layer->cannonFeed->next()});
    return layer->board->newColourBubble(colours);
}

void BubbleCannon::fillMagazine(LevelLayer* layer) {
    // Only an empty magazine is filled, so a repeated call adds nothing and takes no colours from
    // the feed.
    if (!magazine.empty()) return;
    const std::vector<int> colours = layer->board->coloursOnBoard();
    Bubble* loaded = newMagazineBubble(layer, colours);
    const eng::Size glassSize = glass->contentSize();
    loaded->setPosition(glassSize.width / 2, glassSize.height / 2);
    glass->addChild(loaded, 0, "shotbubble");
    magazine.push_back(loaded);
    Bubble* next = newMagazineBubble(layer, colours);
    next->setPosition(nextBubbleSpot(layer));
    layer->addChild(next, 0, "shotbubble");
    magazine.push_back(next);
}

void BubbleCannon::moveIntoGlass(Bubble* b) {
    // Leaving the parent drops its reference; this one keeps the bubble alive until the glass
    // takes it.
    eng::Ref<Bubble> keep(b);
    b->setLocalZOrder(0);
    b->removeFromParent(false);
    glass->addChild(b);
    b->setPosition(glass->contentSize().width / 2, glass->contentSize().height / 2);
}

void BubbleCannon::fireAndReload(LevelLayer* layer) {
    auto setBusy = act::call([this] { isBusy = true; });
    auto clearBusy = act::call([this] { isBusy = false; });
    // The colours are read at the moment of firing, so the refill half a second later uses the
    // board as it was before this shot landed.
    const std::vector<int> colours = layer->board->coloursOnBoard();
    auto stopCheck = act::call([layer] {
        const Level& level = *layer->board->level;
        // This runs after the half-second move, when the count below has already been lowered:
        // firing with 1 move left makes it 0, and touches are then cut off.
        if (level.movesLeft == 0 || layer->targetCount >= level.target) eng::sharedInput().removeAllTouchListeners();
    });
    // Nothing to fire costs no move, as the count is lowered further down.
    if (magazine.empty()) return;
    layer->sounds.play(Sound::Shoot);

    Bubble* shot = magazine.front();
    {
        eng::Ref<Bubble> keep(shot);
        shot->setLocalZOrder(0);
        shot->removeFromParent(false);
        // The shot leaves the glass for the layer, so its position must be given anew in the
        // layer's space.
        shot->setPosition(barrel->position());
        layer->addChild(shot);
    }
    eng::PhysicsBody* body = eng::PhysicsBody::createDynamic();
    // The lower bound keeps the circle's radius at 1 or more even if the bubble has no width.
    body->addCircle(std::max(1.0f, shot->contentSize().width / 2), {}, {0.1f, 0.5f, 0.5f});
    body->setName("firedBody");
    body->setContactTestMask(contact_mask::Shot);
    body->setCollisionMask(contact_mask::ShotCollision);
    // Without this the world's gravity would bend the shot away from the aimed line.
    body->setAffectedByGravity(false);
    shot->setPhysicsBody(body);
    layer->shotsInFlight.push_back(shot);

    // The barrel moves against the shooting direction and back by the same amount, so it ends
    // where it began.
    eng::Action* recoil = act::moveBy(0.2f, layer->shootDirection * -20);
    barrel->runAction(act::sequence({recoil, recoil->reversed()}));

    // The shot must be out before front is read again below, so that front is the waiting bubble.
    magazine.pop_front();
    auto refill = act::call([this, layer, colours] {
        Bubble* next = newMagazineBubble(layer, colours);
        next->setPosition(nextBubbleSpot(layer));
        layer->addChild(next, 0, "shot");
        magazine.push_back(next);
    });
    if (!magazine.empty()) {
        Bubble* incoming = magazine.front();
        // The order matters: the bubble travels in the layer's space before it enters the glass,
        // and the refill comes after, so the magazine holds one bubble during the move and swaps
        // are refused.
        incoming->runAction(act::sequence(
            {setBusy, act::moveTo(0.5f, position()), stopCheck,
             act::callWithNode([this](eng::Node* n) { moveIntoGlass(static_cast<Bubble*>(n)); }), refill, clearBusy}));
    }
    Level& level = *layer->board->level;
    level.movesLeft -= 1;
    if (auto* label = dynamic_cast<eng::Label*>(layer->childByName("movesLable"))) {
        // Room for any 32-bit int: at most 11 characters and the closing zero.
        char text[16];
        std::snprintf(text, sizeof text, "%i", level.movesLeft);
        label->setString(text);
    }
}

bool BubbleCannon::swapIfTouched(LevelLayer* layer, const eng::Touch& touch) {
    if (magazine.size() < 2) return false;
    Bubble* next = magazine.back();
    const eng::Vec2 onLayer = layer->toNodeSpace(touch.location);
    // Bounding boxes are in the parent's space, so the touch is converted once for the waiting
    // bubble's parent and once for the barrel, which holds the glass.
    const eng::Vec2 besideNext = next->parent() ? next->parent()->toNodeSpace(touch.location) : onLayer;
    const bool onNext = next->boundingBox().contains(besideNext) || besideNext.distance(next->position()) <= kSwapReach;
    const bool onGlass = glass->boundingBox().contains(barrel->toNodeSpace(touch.location));
    if (!onNext && !onGlass) return false;
    return swapLoadedAndNext(layer);
}

bool BubbleCannon::swapLoadedAndNext(LevelLayer* layer) {
    if (magazine.size() < 2) return false;
    Bubble* loaded = magazine.front();
    Bubble* next = magazine.back();
    layer->sounds.play(Sound::Exchange);

    {
        eng::Ref<Bubble> keep(loaded);
        loaded->removeFromParent(false);
        // The loaded bubble changes from the glass to the layer, so it starts its way from the
        // cannon's position in the layer's space.
        loaded->setPosition(position());
        layer->addChild(loaded, 2);
    }
    const eng::Vec2 spot = nextBubbleSpot(layer);
    loaded->runAction(act::sequence({act::moveTo(0.5f, spot), act::callWithNode([spot](eng::Node* n) {
                                         n->setPosition(spot);
                                         n->setLocalZOrder(0);
                                     })}));
    next->runAction(act::sequence({act::call([this] { isBusy = true; }), act::moveTo(0.5f, position()),
                                   act::callWithNode([this](eng::Node* n) { moveIntoGlass(static_cast<Bubble*>(n)); }),
                                   act::call([this] { isBusy = false; })}));
    // The magazine is swapped before the moves have played, so a shot or query from here on sees
    // the new order.
    std::swap(magazine.front(), magazine.back());
    return true;
}
