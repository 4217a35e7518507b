#include "game/screens/goal_pictures.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "engine/scene/sprite.h"
#include "game/board/bubble.h"

eng::Node* clearTopPicture() {
    eng::Sprite* atom = eng::Sprite::fromFrameName("atomic0.png");
    atom->setScale(2.0f);
    atom->runAction(eng::actions::forever(eng::actions::playFrames(eng::sharedAnimations().animation("atomic"))));
    return atom;
}

eng::Node* turningBoardPicture() {
    eng::Node* picture = eng::Node::create();
    picture->addChild(
        eng::Sprite::fromFrameName(Bubble::frameName(kind::Anchor % kind::kPerCategory, category::Obstacle)));
    for (int i = 0; i < 6; ++i) {
        eng::Sprite* b = eng::Sprite::fromFrameName(Bubble::frameName(i % 3 + 1, category::Colour));
        const float a = float(i) * 60 * eng::kDegreesToRadians;
        b->setPosition(56 * std::cos(a), 56 * std::sin(a));
        picture->addChild(b);
    }
    return picture;
}
