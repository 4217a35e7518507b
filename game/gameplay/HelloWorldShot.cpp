// Aiming by touch, firing, the grid contact test and the physics contacts
// (wall bounces, portals).

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_body.h"
#include "game/board/Bubble.h"
#include "game/board/ContactMasks.h"
#include "game/board/MyGameScene.h"
#include "game/cannon/BubbleCannon.h"
#include "game/effects/BubbleExplode.h"
#include "game/effects/ScoreEffect.h"
#include "game/gameplay/HelloWorld.h"
#include "game/platform/AppVisibleGameFrame.h"
#include "game/platform/SoundManager.h"

namespace {

// Turns touches and keys into an aim and a shot, then tells when the flying shot meets the grid, a
// wall or a portal. Touch and key handlers both turn the barrel and the ray, and both fire by
// setting shootDirection before reload_CannonMagBubbles, once canFire agrees. Aim angles are in
// degrees with 90 straight up, while the cannon's rotation is 90 minus that angle, so an aim of 60
// is a rotation of 30. Touches below the touch line never fire.
float touchLine() { return float(Bubble::ROW_GAP - 1) * 50; }

// A contact without a body gives mask 0 instead of reading through a null pointer.
uint32_t maskOf(const eng::PhysicsBody* body) { return body ? body->contactTestMask() : 0; }

}  // namespace

// Degrees counted anticlockwise from the positive x axis; 57.29578 is 180 divided by pi. From (0,
// 0) to (0, 100) the result is 90, and atan2 needs no special case for equal x values.
float HelloWorld::getAngleOfTwoVectors(eng::Vec2 from, eng::Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
}

bool HelloWorld::onTouchBegan(const eng::Touch& touch, eng::InputEvent&) {
    // The out-of-moves panel is up: the level is over, nothing more to aim.
    if (childByName("layerColor")) return false;
    const eng::Vec2 at = toNodeSpace(touch.location);
    // Below the line the barrel stands upright and the ray is hidden, but cannonAngle keeps its
    // last value.
    if (at.y < touchLine()) {
        bubbleCannon->setCannonRotation(0);
        myRay.update(this, 90);
        myRay.hideRay();
    } else {
        cannonAngle = getAngleOfTwoVectors(bubbleCannon->getCannonPosition(), at);
        bubbleCannon->setCannonRotation(90 - cannonAngle);
        myRay.unhideRay();
        myRay.update(this, cannonAngle);
    }
    return true;
}

void HelloWorld::onTouchMoved(const eng::Touch& touch, eng::InputEvent&) {
    const eng::Vec2 at = toNodeSpace(touch.location);
    if (at.y < touchLine()) {
        bubbleCannon->setCannonRotation(0);
        myRay.update(this, 90);
        myRay.hideRay();
        return;
    }
    cannonAngle = getAngleOfTwoVectors(bubbleCannon->getCannonPosition(), at);
    bubbleCannon->setCannonRotation(90 - cannonAngle);
    myRay.update(this, cannonAngle);
}

void HelloWorld::onTouchEnded(const eng::Touch& touch, eng::InputEvent&) {
    myRay.hideRay();
    const eng::Vec2 at = toNodeSpace(touch.location);
    const eng::Vec2 cannon = bubbleCannon->getCannonPosition();
    if (canFire()) {
        shootDirection = (at - cannon).normalized();
        // Tried before the line test, so a release below the line can still swap. A swap or a low
        // release ends here without a shot; otherwise the reload below sends the bubble off.
        const bool swapped = bubbleCannon->swap_CannonBubbles(this, touch);
        if (at.y < touchLine() || swapped) {
            bubbleCannon->setCannonRotation(0);
            myRay.update(this, 90);
            return;
        }
        bubbleCannon->reload_CannonMagBubbles(this);
    }
    cannonAngle = getAngleOfTwoVectors(cannon, at);
    bubbleCannon->setCannonRotation(90 - cannonAngle);
}

// True only with no shot in flight, an idle cannon, no matched bubbles waiting, the target not yet
// reached and a move left. Once the target is reached, the moves left over belong to the bonus
// throws.
bool HelloWorld::canFire() const {
    return shootingBubbles.empty() && !bubbleCannon->isCannonBusy && matchedBubbles_Queue.empty() &&
           targetCount < gameScene->level->levelTarget && gameScene->level->movesLeft > 0;
}

void HelloWorld::onKeyPressed(eng::KeyCode key, eng::InputEvent&) {
    // Held keys are counted even while the panel is up; turnAimByKeys does its own panel check
    // before it uses the counts.
    if (key == eng::KeyCode::AimLeft) ++aimLeftHeld_;
    if (key == eng::KeyCode::AimRight) ++aimRightHeld_;
    // Like touches, keys do nothing while the out-of-moves panel is up.
    if (childByName("layerColor")) return;
    switch (key) {
        case eng::KeyCode::AimLeft:
        case eng::KeyCode::AimRight:
            // The line shows at once, where the barrel points.
            myRay.update(this, keyAimAngle());
            break;
        case eng::KeyCode::Enter:
        case eng::KeyCode::Space: fireByKey(); break;
        case eng::KeyCode::Swap: swapByKey(); break;
        default: break;
    }
}

// Where the barrel points, as an aim angle: after a touch swap it points up
// while cannonAngle still holds the touch's angle.
float HelloWorld::keyAimAngle() const { return 90 - bubbleCannon->cannonRotation(); }

// The right end of the touch line gives the smallest angle and the left end the largest, so keys
// cannot aim below the line that touches must clear.
float HelloWorld::lowestAimAngle() {
    return getAngleOfTwoVectors(bubbleCannon->getCannonPosition(),
                                {g_visibleframeRect.designRect->maxX(), touchLine()});
}

float HelloWorld::highestAimAngle() {
    return getAngleOfTwoVectors(bubbleCannon->getCannonPosition(),
                                {g_visibleframeRect.designRect->origin.x, touchLine()});
}

void HelloWorld::turnAimByKeys(float seconds) {
    // Left adds to the angle and right takes from it; holding both gives 0 and the barrel rests.
    const int lean = (aimLeftHeld_ > 0 ? 1 : 0) - (aimRightHeld_ > 0 ? 1 : 0);
    if (lean == 0 || childByName("layerColor")) return;
    // Starts from the barrel's real angle, not cannonAngle, and scales by the elapsed time so that
    // the turning speed does not depend on the frame rate.
    const float turned = keyAimAngle() + float(lean) * kKeyTurnDegreesPerSecond * seconds;
    cannonAngle = std::clamp(turned, lowestAimAngle(), highestAimAngle());
    bubbleCannon->setCannonRotation(90 - cannonAngle);
    myRay.update(this, cannonAngle);
}

void HelloWorld::fireByKey() {
    if (!canFire()) return;
    myRay.hideRay();
    cannonAngle = keyAimAngle();
    const float radians = cannonAngle / 57.29578f;
    // Already of length one, as the normalized touch direction is: 90 degrees gives (0, 1),
    // straight up.
    shootDirection = {std::cos(radians), std::sin(radians)};
    bubbleCannon->setCannonRotation(90 - cannonAngle);
    bubbleCannon->reload_CannonMagBubbles(this);
}

// Unlike a release on the waiting bubble, the aim stays where the player put it.
void HelloWorld::swapByKey() {
    if (canFire()) bubbleCannon->swapLoadedAndNext(this);
}

// Scans from the last row backwards and returns the first bubble within 50 units, which need not
// be the nearest. The result is x = column, y = row, or {-1, -1} when the shot touches nothing
// that stops it. Both positions are compared in the bubble layer's space.
eng::Vec2 HelloWorld::chk_Bubblescollision(Bubble* shot, eng::Vec2) {
    auto& matrix = gameScene->level->bubbleMatrix;
    eng::Node* layer = gameScene->bubbleLayer;
    const eng::Vec2 local = layer->toNodeSpace(shot->parent()->toWorldSpace(shot->position()));
    for (int r = int(matrix.size()) - 1; r >= 0; --r) {
        for (size_t c = 0; c < matrix[size_t(r)].size(); ++c) {
            Bubble* b = matrix[size_t(r)][c];
            if (!b || b->position().distance(local) > 50) continue;
            if (b->image_Id == kind::Glass) {
                // Glass bursts and lets the shot fly on.
                if (!b->isPopped) {
                    // The shot can stay in reach over several tests; the mark makes the glass
                    // burst just once.
                    b->isPopped = true;
                    BubbleExplode::createExplosion(b);
                }
                continue;
            }
            return {float(c), float(r)};
        }
    }
    return {-1, -1};
}

bool HelloWorld::onContactBegin(const eng::BodyContact& contact) {
    const uint32_t a = maskOf(contact.bodyA), b = maskOf(contact.bodyB);
    // The two bodies can arrive in either order, so both are tried.
    auto pair = [a, b](uint32_t x, uint32_t y) { return (a == x && b == y) || (a == y && b == x); };
    if (pair(contact_mask::FallingBubble, contact_mask::Shot)) return false;
    const struct {
        uint32_t mask;
        int points;
    } portals[] = {{contact_mask::PortalFarLeft, 100},
                   {contact_mask::PortalFarRight, 100},
                   {contact_mask::PortalLeft, 300},
                   {contact_mask::PortalRight, 300},
                   {contact_mask::PortalMiddle, 500}};
    for (const auto& portal : portals) {
        if (!pair(portal.mask, contact_mask::FallingBubble)) continue;
        eng::Node* falling = a == contact_mask::FallingBubble ? contact.nodeA : contact.nodeB;
        // A body can touch a sensor again before the queue removes it; score it once.
        if (!falling ||
            std::find(removeBubbles_Queue.begin(), removeBubbles_Queue.end(), falling) != removeBubbles_Queue.end())
            continue;
        ScoreEffect::createEffect(this, falling->position(), portal.points, this);
        g_soundManager.PlaySound(sound::Portal);
        // Besides asking for removal, this entry is what the search above finds when the same
        // bubble touches a portal again.
        removeBubbles_Queue.push_back(falling);
    }
    // A bounce flips one component and keeps the speed: (0.6, 0.8) leaves a side wall as (-0.6,
    // 0.8).
    if (pair(contact_mask::Shot, contact_mask::SideWall)) shootDirection.x = -shootDirection.x;
    if (pair(contact_mask::Shot, contact_mask::TopWall)) shootDirection.y = -shootDirection.y;
    return true;
}
