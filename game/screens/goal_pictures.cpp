#include "game/screens/goal_pictures.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "engine/scene/skeleton_node.h"
#include "engine/scene/sprite.h"
#include "game/board/bubble.h"
#include "game/board/bubble_kind.h"

namespace act = eng::actions;

namespace {

constexpr float kBunnyScale = 0.42f;
constexpr float kBunnyFeet = 167;
constexpr int kRingColours[6] = {0, 1, 2, 3, 4, 5};
// Bubble centres of a cell's neighbours are 57 apart.
constexpr float kRingRadius = 57;
constexpr float kRingScale = 1.2f;
constexpr float kTurnSeconds = 8;

}  // namespace

eng::Node* goalPicture(int type) {
    eng::Node* picture = eng::Node::create();
    picture->setName("goalPicture");
    if (type == 1) {
        // The atom that the top rows hold, spinning.
        eng::Sprite* atom = eng::Sprite::fromFrameName("atomic0.png");
        atom->setScale(kGoalPictureHeight / atom->contentSize().height);
        atom->runAction(act::forever(act::playFrames(eng::sharedAnimations().animation("atomic"))));
        picture->addChild(atom);
    } else if (type == 2) {
        // The bunny shut in a glass bubble, as the board shows it.
        eng::Sprite* glass =
            eng::Sprite::fromFrameName(Bubble::frameName(kind::Glass % kind::kPerCategory, category::Obstacle));
        const float glassScale = kGoalPictureHeight / glass->contentSize().height;
        glass->setScale(glassScale);
        eng::SkeletonNode* bunny =
            eng::SkeletonNode::create("bunnyCannon/bunny-parts.json", "bunnyCannon/bunny-parts.atlas", 1.0f);
        bunny->setScale(kBunnyScale);
        // The rig stands this far above its node; its feet go on the bubble's floor.
        bunny->setPosition(0, -kGoalPictureHeight * 0.38f - kBunnyFeet * kBunnyScale);
        bunny->setAnimation(0, "idle-1", true);
        picture->addChild(bunny);
        picture->addChild(glass, 1);
    } else if (type == 3) {
        // A ring of bubbles turning about the pivot, which is left alone.
        eng::Node* ring = eng::Node::create();
        for (int k = 0; k < 6; ++k) {
            eng::Sprite* bubble = eng::Sprite::fromFrameName(Bubble::frameName(kRingColours[k], category::Colour));
            const float angle = float(k) * 60 * 3.14159265f / 180;
            bubble->setPosition(kRingRadius * std::cos(angle), kRingRadius * std::sin(angle));
            ring->addChild(bubble);
        }
        ring->runAction(act::forever(act::rotateBy(kTurnSeconds, 360)));
        picture->addChild(ring);
        picture->addChild(
            eng::Sprite::fromFrameName(Bubble::frameName(kind::Anchor % kind::kPerCategory, category::Obstacle)));
        picture->setScale(kRingScale);
    }
    return picture;
}
