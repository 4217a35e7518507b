/*
 * Holds a magazine of two bubbles, the loaded one at the front inside the glass and the next one
 * at the back on the layer. fillCannon_Mag loads both; reload_CannonMagBubbles fires the front
 * one, moves the next into the glass and then adds a new one. A swap exchanges the two. Both moves
 * take half a second as actions, and isCannonBusy is set while they run. spawnCannon must come
 * before filling, as it puts the glass and barrel on the layer.
 */
#include "game/cannon/BubbleCannon.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/physics/physics_body.h"
#include "game/board/Bubble.h"
#include "game/board/ContactMasks.h"
#include "game/board/LevelLayer.h"
#include "game/board/MyGameScene.h"
#include "game/cannon/CannonFeed.h"
#include "game/platform/AppVisibleGameFrame.h"
#include "game/platform/SoundManager.h"

namespace act = eng::actions;

BubbleCannon* BubbleCannon::create(const std::string& barrelFrame, const std::string& standFrame) {
    auto* cannon = new BubbleCannon();
    if (!cannon->assembleCannon(barrelFrame, standFrame)) return nullptr;
    return cannon;
}

BubbleCannon::~BubbleCannon() = default;

bool BubbleCannon::assembleCannon(const std::string& barrelFrame, const std::string& standFrame) {
    bubbleGlass = eng::Sprite::fromFrameName("glass-trim.png");
    bubbleGlass->setName("shotBubblePosition");
    cannonSprite = eng::Sprite::fromFrameName(barrelFrame);
    cannonLeg = eng::Sprite::fromFrameName(standFrame);
    return true;
}

// The glass is a child of the barrel, so it and the bubble in it turn with the barrel. Scales
// multiply down the tree, so a loaded bubble shows at 0.75 * 0.8 = 0.6 of its size.
void BubbleCannon::spawnCannon(eng::Vec2 position, LevelLayer* layer) {
    cannonLeg->setPosition(position);
    cannonLeg->setScale(0.75f);
    cannonSprite->setPosition(position);
    cannonSprite->setScale(0.75f);
    const eng::Size barrel = cannonSprite->contentSize();
    bubbleGlass->setPosition(barrel.width / 2, barrel.height / 2);
    bubbleGlass->setName("bubbleglass");
    bubbleGlass->setScale(0.8f);
    layer->addChild(cannonLeg, 1);
    layer->addChild(cannonSprite, 2);
    cannonSprite->addChild(bubbleGlass, 3);
}

// Read from the stand, which neither turns nor recoils, so bubbles moving in aim at a fixed point
// even while the barrel is kicking back.
eng::Vec2 BubbleCannon::getCannonPosition() const { return cannonLeg->position(); }

void BubbleCannon::setCannonRotation(float degrees) { cannonSprite->setRotation(degrees); }

eng::Vec2 BubbleCannon::nextBubbleSpot() const {
    const eng::Rect& design = *g_visibleframeRect.designRect;
    return {design.origin.x + float(nextBubble_PosX), design.origin.y + float(nextBubble_PosY)};
}

Bubble* BubbleCannon::newMagazineBubble(LevelLayer* layer, const std::vector<int>& colours) {
    // A list of one code leaves createSimpleBubble no choice, so the feed decides the bubble and
    // the board's colours are ignored.
    if (CannonFeed::isActive()) return layer->gameScene->createSimpleBubble({CannonFeed::next()});
    return layer->gameScene->createSimpleBubble(colours);
}

// Does nothing while even one bubble is left. Both bubbles draw from a single census of the board,
// which may be empty; createSimpleBubble then picks from every colour.
void BubbleCannon::fillCannon_Mag(LevelLayer* layer) {
    if (!cannonMag.empty()) return;
    const std::vector<int> colours = layer->gameScene->getBubbleTypeinMainbubbleMatrix();
    Bubble* loaded = newMagazineBubble(layer, colours);
    const eng::Size glass = bubbleGlass->contentSize();
    loaded->setPosition(glass.width / 2, glass.height / 2);
    bubbleGlass->addChild(loaded, 0, "shotbubble");
    cannonMag.push_back(loaded);
    Bubble* next = newMagazineBubble(layer, colours);
    next->setPosition(nextBubbleSpot());
    layer->addChild(next, 0, "shotbubble");
    cannonMag.push_back(next);
}

void BubbleCannon::moveIntoGlass(Bubble* b) {
    // Holds the bubble while it has no parent; without this reference, leaving the old parent
    // could destroy it.
    eng::Ref<Bubble> keep(b);
    b->setLocalZOrder(0);
    b->removeFromParent(false);
    bubbleGlass->addChild(b);
    // Set after the change of parent, since the position is now in the glass's space and not the
    // layer's.
    b->setPosition(bubbleGlass->contentSize().width / 2, bubbleGlass->contentSize().height / 2);
}

// Fires the loaded bubble and starts the reload. With an empty magazine it returns before a move
// is spent.
void BubbleCannon::reload_CannonMagBubbles(LevelLayer* layer) {
    auto setBusy = act::call([this] { isCannonBusy = true; });
    auto clearBusy = act::call([this] { isCannonBusy = false; });
    const std::vector<int> colours = layer->gameScene->getBubbleTypeinMainbubbleMatrix();
    // Runs when the incoming bubble arrives, half a second after the shot, by which time movesLeft
    // has been lowered at the end of this method. Firing with one move left therefore finds 0 here
    // and ends touch input.
    auto stopCheck = act::call([layer] {
        const Level& level = *layer->gameScene->level;
        if (level.movesLeft == 0 || layer->targetCount >= level.levelTarget)
            eng::sharedInput().removeAllTouchListeners();
    });
    if (cannonMag.empty()) return;
    g_soundManager.PlaySound(sound::Shoot);

    Bubble* shot = cannonMag.front();
    {
        eng::Ref<Bubble> keep(shot);
        shot->setLocalZOrder(0);
        shot->removeFromParent(false);
        // The old position was relative to the glass, so the shot is put where the barrel stands
        // before it joins the layer.
        shot->setPosition(cannonSprite->position());
        layer->addChild(shot);
    }
    eng::PhysicsBody* body = eng::PhysicsBody::createDynamic();
    body->addCircle(std::max(1.0f, shot->contentSize().width / 2), {}, {0.1f, 0.5f, 0.5f});
    body->setName("firedBody");
    body->setContactTestMask(contact_mask::Shot);
    body->setCollisionMask(contact_mask::ShotCollision);
    body->setAffectedByGravity(false);
    shot->setPhysicsBody(body);
    layer->shootingBubbles.push_back(shot);

    // With a direction of (0, 1) the barrel moves by (0, -20) in 0.2 seconds and back in another
    // 0.2.
    eng::Action* recoil = act::moveBy(0.2f, layer->shootDirection * -20);
    cannonSprite->runAction(act::sequence({recoil, recoil->reversed()}));

    cannonMag.pop_front();
    // The colours were copied when the shot was fired, so the new bubble may have a colour that
    // this shot has since cleared from the board.
    auto refill = act::call([this, layer, colours] {
        Bubble* next = newMagazineBubble(layer, colours);
        next->setPosition(nextBubbleSpot());
        layer->addChild(next, 0, "shot");
        cannonMag.push_back(next);
    });
    if (!cannonMag.empty()) {
        Bubble* incoming = cannonMag.front();
        // The order matters: the incoming bubble must have left the next spot before refill puts a
        // new one there, and the busy flag falls last, when the magazine holds two again.
        incoming->runAction(act::sequence(
            {setBusy, act::moveTo(0.5f, getCannonPosition()), stopCheck,
             act::callWithNode([this](eng::Node* n) { moveIntoGlass(static_cast<Bubble*>(n)); }), refill, clearBusy}));
    }
    Level& level = *layer->gameScene->level;
    level.movesLeft -= 1;
    // The move is already spent here; if the label is missing or is no Label, just the display is
    // left alone.
    if (auto* label = dynamic_cast<eng::Label*>(layer->childByName("movesLable"))) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", level.movesLeft);
        label->setString(text);
    }
}

bool BubbleCannon::swap_CannonBubbles(LevelLayer* layer, const eng::Touch& touch) {
    if (cannonMag.size() < 2) return false;
    Bubble* next = cannonMag.back();
    const eng::Vec2 onLayer = layer->toNodeSpace(touch.location);
    // A bounding box is in the space of the node's parent, so the touch is converted to that space
    // first. The glass is tested in the barrel's space for the same reason.
    const bool onNext =
        next->boundingBox().contains(next->parent() ? next->parent()->toNodeSpace(touch.location) : onLayer);
    const bool onGlass = bubbleGlass->boundingBox().contains(cannonSprite->toNodeSpace(touch.location));
    if (!onNext && !onGlass) return false;
    return swapLoadedAndNext(layer);
}

// Needs two bubbles, so it refuses between a shot and its refill, when the magazine holds one.
bool BubbleCannon::swapLoadedAndNext(LevelLayer* layer) {
    if (cannonMag.size() < 2) return false;
    Bubble* loaded = cannonMag.front();
    Bubble* next = cannonMag.back();
    g_soundManager.PlaySound(sound::Exchange);

    {
        eng::Ref<Bubble> keep(loaded);
        loaded->removeFromParent(false);
        // The loaded bubble leaves the glass for the layer, so it restarts from the cannon's place
        // in layer coordinates before moving out.
        loaded->setPosition(getCannonPosition());
        layer->addChild(loaded, 2);
    }
    const eng::Vec2 spot = nextBubbleSpot();
    loaded->runAction(act::sequence({act::moveTo(0.5f, spot), act::callWithNode([spot](eng::Node* n) {
                                         n->setPosition(spot);
                                         n->setLocalZOrder(0);
                                     })}));
    next->runAction(act::sequence({act::call([this] { isCannonBusy = true; }), act::moveTo(0.5f, getCannonPosition()),
                                   act::callWithNode([this](eng::Node* n) { moveIntoGlass(static_cast<Bubble*>(n)); }),
                                   act::call([this] { isCannonBusy = false; })}));
    // The order changes at once, while the bubbles are still moving, so code that reads the front
    // during that half second already gets the new loaded bubble.
    std::swap(cannonMag.front(), cannonMag.back());
    return true;
}
