/*
 * Draws the aim line with a fixed set of dots that are created once and then only moved and faded.
 * createDots must run before update, which traces from the stored origin and asks traceAim for one
 * position per dot.
 */
#include "game/cannon/aim_line.h"

#include <cmath>

#include "engine/action/actions.h"
#include "game/board/level_layer.h"
#include "game/cannon/aim_path.h"
#include "game/cannon/bubble_cannon.h"

namespace act = eng::actions;

int AimLine::kDotCount = 50;

void AimLine::createDots(LevelLayer* layer, const BubbleCannon& cannon) {
    origin = cannon.position();
    for (int i = 0; i < kDotCount; ++i) {
        const float d = 50 * float(i);
        const eng::Vec2 p{origin.x + d * std::cos(90 * eng::kDegreesToRadians), origin.y + d};
        dotPositions.push_back(p);
        eng::Sprite* dot = eng::Sprite::fromFile("particle.png");
        dots.push_back(dot);
        dot->setPosition(p);
        layer->addChild(dot, 1);
        // The waits make the pulse travel outward: dot 0 starts at once, dot 10 after 1 second.
        // The first wait is inside the loop, so dot 0 repeats every 5.2 seconds and dot 10 every
        // 6.2.
        dot->runAction(act::forever(act::sequence({act::wait(float(i) * 0.1f), act::scaleBy(0.1f, 4),
                                                   act::scaleTo(0.1f, 1), act::wait(float(kDotCount) * 0.1f)})));
    }
}

void AimLine::update(LevelLayer* layer, float angle) {
    // Dots hidden by the previous angle must come back before those past the new stop are hidden.
    show();
    const AimPath path = traceAim(layer, origin, angle, int(dots.size()));
    for (size_t i = 0; i < dots.size(); ++i) {
        dots[i]->setPosition(path.dots[i]);
        if (i >= path.stop) dots[i]->setOpacity(0);
    }
}

void AimLine::hide() {
    for (eng::Sprite* dot : dots) dot->setOpacity(0);
}

void AimLine::show() {
    for (eng::Sprite* dot : dots) dot->setOpacity(255);
}
