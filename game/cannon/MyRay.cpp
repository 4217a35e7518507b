/*
 * Builds a fixed set of dot sprites once, then moves and hides them as the aim changes.
 * add_AimHelper() must run first, because it stores the ray origin and fills aimDots, which
 * update() passes on to traceAim(). Hiding works through opacity alone, so the dots stay on the
 * layer and their pulse keeps running.
 */
#include "game/cannon/MyRay.h"

#include <cmath>

#include "engine/action/actions.h"
#include "game/board/LevelLayer.h"
#include "game/cannon/AimPath.h"
#include "game/cannon/BubbleCannon.h"

namespace act = eng::actions;

int MyRay::totalcirclePoints = 50;

void MyRay::add_AimHelper(LevelLayer* layer, const BubbleCannon& cannon) {
    rayOrigin = cannon.getCannonPosition();
    for (int i = 0; i < totalcirclePoints; ++i) {
        // Dots stand 50 units apart in a vertical column, as cos(90°) is about 0: dot 3 starts 150
        // above the origin.
        const float d = 50 * float(i);
        const eng::Vec2 p{rayOrigin.x + d * std::cos(90 * eng::kDegreesToRadians), rayOrigin.y + d};
        aimDotPositions.push_back(p);
        eng::Sprite* dot = eng::Sprite::fromFile("particle.png");
        aimDots.push_back(dot);
        dot->setPosition(p);
        layer->addChild(dot, 1);
        // Dot i first waits i * 0.1 s, so the pulse travels outward: dot 10 swells one second
        // after dot 0.
        dot->runAction(
            act::forever(act::sequence({act::wait(float(i) * 0.1f), act::scaleBy(0.1f, 4), act::scaleTo(0.1f, 1),
                                        act::wait(float(totalcirclePoints) * 0.1f)})));
    }
}

void MyRay::update(LevelLayer* layer, float angle) {
    // Full opacity comes back first, since the previous call may have hidden dots that the new,
    // longer path needs.
    unhideRay();
    const AimPath path = traceAim(layer, rayOrigin, angle, int(aimDots.size()));
    for (size_t i = 0; i < aimDots.size(); ++i) {
        aimDots[i]->setPosition(path.dots[i]);
        if (i >= path.stop) aimDots[i]->setOpacity(0);
    }
}

void MyRay::hideRay() {
    for (eng::Sprite* dot : aimDots) dot->setOpacity(0);
}

void MyRay::unhideRay() {
    for (eng::Sprite* dot : aimDots) dot->setOpacity(255);
}
