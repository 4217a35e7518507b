// Aiming by touch, firing, the grid contact test and the physics contacts
// (wall bounces, portals).

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_body.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/contact_masks.h"
#include "game/board/play_constants.h"
#include "game/cannon/bubble_cannon.h"
#include "game/effects/bubble_pop.h"
#include "game/effects/score_popup.h"
#include "game/gameplay/level_screen.h"
#include "game/kinds/kind_rules.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_player.h"

namespace {

// Touches below this line swap or leave the cannon up instead of aiming.
float touchLine(const GridMetrics& metrics) { return float(metrics.rowGap - 1) * kRowHeight; }

uint32_t maskOf(const eng::PhysicsBody* body) { return body ? body->contactTestMask() : 0; }

}  // namespace

float LevelScreen::degreesTowards(eng::Vec2 from, eng::Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * kDegreesPerRadian;
}

bool LevelScreen::onTouchBegan(const eng::Touch& touch, eng::InputEvent&) {
    // The out-of-moves panel is up: the level is over, nothing more to aim.
    if (outOfMoves_) return false;
    const eng::Vec2 at = toNodeSpace(touch.location);
    if (at.y < touchLine(metrics)) {
        cannon->setRotation(0);
        aimLine.update(this, 90);
        aimLine.hide();
    } else {
        cannonAngle = degreesTowards(cannon->position(), at);
        cannon->setRotation(90 - cannonAngle);
        aimLine.show();
        aimLine.update(this, cannonAngle);
    }
    return true;
}

void LevelScreen::onTouchMoved(const eng::Touch& touch, eng::InputEvent&) {
    const eng::Vec2 at = toNodeSpace(touch.location);
    if (at.y < touchLine(metrics)) {
        cannon->setRotation(0);
        aimLine.update(this, 90);
        aimLine.hide();
        return;
    }
    cannonAngle = degreesTowards(cannon->position(), at);
    cannon->setRotation(90 - cannonAngle);
    aimLine.update(this, cannonAngle);
}

void LevelScreen::onTouchEnded(const eng::Touch& touch, eng::InputEvent&) {
    aimLine.hide();
    const eng::Vec2 at = toNodeSpace(touch.location);
    const eng::Vec2 muzzle = cannon->position();
    if (canFire()) {
        shootDirection = (at - muzzle).normalized();
        const bool swapped = cannon->swapIfTouched(this, touch);
        if (at.y < touchLine(metrics) || swapped) {
            cannon->setRotation(0);
            aimLine.update(this, 90);
            return;
        }
        cannon->fireAndReload(this);
    }
    cannonAngle = degreesTowards(muzzle, at);
    cannon->setRotation(90 - cannonAngle);
}

bool LevelScreen::canFire() const {
    return shotsInFlight.empty() && !cannon->isBusy && popQueue.empty() && targetCount < board->level->target &&
           board->level->movesLeft > 0;
}

void LevelScreen::onKeyPressed(eng::KeyCode key, eng::InputEvent& event) {
    // The level keeps its keys: none of them moves a menu focus.
    event.stopPropagation();
    if (key == eng::KeyCode::AimLeft) ++aimLeftHeld_;
    if (key == eng::KeyCode::AimRight) ++aimRightHeld_;
    // Like touches, keys do nothing while the out-of-moves panel is up.
    if (outOfMoves_) return;
    switch (key) {
        case eng::KeyCode::AimLeft:
        case eng::KeyCode::AimRight:
            // The line shows at once, where the barrel points.
            aimLine.update(this, keyAimAngle());
            break;
        case eng::KeyCode::Enter:
        case eng::KeyCode::Space: fireByKey(); break;
        case eng::KeyCode::Swap:
        case eng::KeyCode::Previous: swapByKey(); break;
        default: break;
    }
}

// Where the barrel points, as an aim angle: after a touch swap it points up
// while cannonAngle still holds the touch's angle.
float LevelScreen::keyAimAngle() const { return 90 - cannon->rotation(); }

float LevelScreen::lowestAimAngle() {
    return degreesTowards(cannon->position(), {frame.designRect.maxX(), touchLine(metrics)});
}

float LevelScreen::highestAimAngle() {
    return degreesTowards(cannon->position(), {frame.designRect.origin.x, touchLine(metrics)});
}

void LevelScreen::turnAimByKeys(float seconds) {
    const int lean = (aimLeftHeld_ > 0 ? 1 : 0) - (aimRightHeld_ > 0 ? 1 : 0);
    if (lean == 0 || outOfMoves_) return;
    const float turned = keyAimAngle() + float(lean) * kKeyTurnDegreesPerSecond * seconds;
    cannonAngle = std::clamp(turned, lowestAimAngle(), highestAimAngle());
    cannon->setRotation(90 - cannonAngle);
    aimLine.update(this, cannonAngle);
}

void LevelScreen::fireByKey() {
    if (!canFire()) return;
    aimLine.hide();
    cannonAngle = keyAimAngle();
    const float radians = cannonAngle / kDegreesPerRadian;
    shootDirection = {std::cos(radians), std::sin(radians)};
    cannon->setRotation(90 - cannonAngle);
    cannon->fireAndReload(this);
}

// Unlike a release on the waiting bubble, the aim stays where the player put it.
void LevelScreen::swapByKey() {
    if (canFire()) cannon->swapLoadedAndNext(this);
}

std::optional<Cell> LevelScreen::touchedCell(Bubble* shot) {
    // Bubbles within a bubble's width of the shot's centre touch it.
    constexpr float kTouchDistance = 50;
    Level& level = *board->level;
    eng::Node* layer = board->bubbleLayer;
    const eng::Vec2 local = layer->toNodeSpace(shot->parent()->toWorldSpace(shot->position()));
    for (int r = level.rows() - 1; r >= 0; --r) {
        for (int c = 0; c < level.columns; ++c) {
            Bubble* b = level.at({r, c});
            if (!b || b->position().distance(local) > kTouchDistance) continue;
            if (rulesFor(*b).shotPasses(*this, *b)) continue;
            return Cell{r, c};
        }
    }
    return std::nullopt;
}

bool LevelScreen::onContactBegin(const eng::BodyContact& contact) {
    const uint32_t a = maskOf(contact.bodyA), b = maskOf(contact.bodyB);
    auto pair = [a, b](uint32_t x, uint32_t y) { return (a == x && b == y) || (a == y && b == x); };
    if (pair(contact_mask::FallingBubble, contact_mask::Shot)) return false;
    const struct {
        uint32_t mask;
        int points;
    } portals[] = {{contact_mask::PortalFarLeft, kOuterPortalPoints},
                   {contact_mask::PortalFarRight, kOuterPortalPoints},
                   {contact_mask::PortalLeft, kInnerPortalPoints},
                   {contact_mask::PortalRight, kInnerPortalPoints},
                   {contact_mask::PortalMiddle, kMiddlePortalPoints}};
    for (const auto& portal : portals) {
        if (!pair(portal.mask, contact_mask::FallingBubble)) continue;
        eng::Node* falling = a == contact_mask::FallingBubble ? contact.nodeA : contact.nodeB;
        // A body can touch a sensor again before the queue removes it; score it once.
        if (!falling || std::find(removalQueue.begin(), removalQueue.end(), falling) != removalQueue.end()) continue;
        ScorePopup::award(this, falling->position(), portal.points, this);
        sounds.play(Sound::Portal);
        removalQueue.push_back(falling);
    }
    if (pair(contact_mask::Shot, contact_mask::SideWall)) shootDirection.x = -shootDirection.x;
    if (pair(contact_mask::Shot, contact_mask::TopWall)) shootDirection.y = -shootDirection.y;
    return true;
}
