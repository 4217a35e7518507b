// Poses: bone transforms down a chain, and keys interpolated between
// keyframes for bones and slots.

#include <gtest/gtest.h>

#include "tests/engine/skeleton/skeleton_fixture.h"

using eng::Affine;
using eng::Color4;
using eng::SkeletonNode;
using eng::Vec2;

using SkeletonPoseTest = SkeletonTest;

namespace {

void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

// A chain whose root is turned a quarter counter-clockwise and stretched
// along its own x, with a child turned back and squeezed.
const char* const kChainJson = R"({"bones": [
  {"name": "root", "x": 100, "y": 50, "rotation": 90, "scaleX": 2},
  {"name": "upper", "parent": "root", "x": 10, "rotation": -90, "scaleX": 0.5},
  {"name": "lower", "parent": "upper", "x": 4, "y": 3}
]})";

}  // namespace

TEST_F(SkeletonPoseTest, BoneTransformsFollowParentRotationAndScale) {
    root.write("chain.json", kChainJson);
    for (float scale : {1.0f, 2.0f}) {
        SkeletonNode* node = SkeletonNode::create("chain.json", "hero.atlas", scale);
        const std::string at = "scale " + std::to_string(scale);
        // root: place (100, 50), x axis turned to point up and doubled.
        expectNear(originOf(*node, "root"), Vec2{100, 50} * scale, at);
        // upper sits 10 along root's x, which points up: (100, 70) at scale 1.
        const Affine upper = *node->boneTransform("upper");
        expectNear(upper.apply({0, 0}), Vec2{100 * scale, (50 + 20) * scale}, at);
        // Its own x axis: half of root's doubled x turned back to the right; its
        // y axis: root's x (up, doubled).
        expectNear(upper.applyVector({1, 0}), {0.5f, 0}, at);
        expectNear(upper.applyVector({0, 1}), {0, 2}, at);
        expectNear(originOf(*node, "lower"), Vec2{(100 + 2) * scale, (70 + 6) * scale}, at);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SkeletonPoseTest, BoneKeysInterpolateBetweenKeyframes) {
    SkeletonNode* node = heroOnStage();
    node->setAnimation(0, "wave", false);
    // The arm (setup 90 degrees, doubled along its x) points its x axis up; wave turns it on by 0..90.
    const auto armX = [&] { return node->boneTransform("arm")->applyVector({1, 0}); };
    const auto bodyScale = [&] {
        const Affine t = *node->boneTransform("body");
        return Vec2{float(t.a), float(t.d)};
    };
    expectNear(armX(), {0, 2}, "set now: the first key shows before any frame");

    frames(15);  // 0.25 s: before the first scale key the setup scale holds
    expectNear(armX(), {-2 * std::sin(22.5f * eng::kDegreesToRadians), 2 * std::cos(22.5f * eng::kDegreesToRadians)},
               "a quarter of the way to 90 more");
    expectNear(originOf(*node, "body"), {2.5f, 9}, "translate a quarter of (10, -4) from (0, 10)");
    expectNear(bodyScale(), {1, 1}, "setup scale before the first scale key");

    frames(30);  // 0.75 s: scale halfway from (1, 1) to (2, 0.5)
    expectNear(bodyScale(), {1.5f, 0.75f}, "scale between its keys");
    expectNear(originOf(*node, "body"), {7.5f, 7}, "translate three quarters");
    // The arm's origin rides on the body: (20, 30) in a body scaled (1.5, 0.75).
    expectNear(originOf(*node, "arm"), {7.5f + 30, 7 + 22.5f}, "child follows parent scale");
}

TEST_F(SkeletonPoseTest, AttachmentKeysStepAndColourKeysInterpolate) {
    SkeletonNode* node = heroOnStage();
    node->setAnimation(0, "flash", false);
    EXPECT_EQ(node->slotAttachment("body"), "torso") << "setup attachment before the first key";
    frames(12);  // 0.2 s: colour 40% of the way to 00000080
    EXPECT_EQ(node->slotColor("body"), (Color4{153, 153, 153, 204}));
    EXPECT_EQ(node->slotAttachment("body"), "torso");
    frames(6);  // 0.3 s
    EXPECT_EQ(node->slotAttachment("body"), "torso-hurt");
    frames(18);  // 0.6 s: past the last colour key
    EXPECT_EQ(node->slotColor("body"), (Color4{0, 0, 0, 128}));
    EXPECT_EQ(node->slotAttachment("body"), "torso-hurt") << "steps, does not blend";
    frames(9);  // 0.75 s
    EXPECT_EQ(node->slotAttachment("body"), "") << "a null key hides";
    EXPECT_EQ(node->slotColor("arm"), Color4{}) << "an unkeyed slot keeps its setup colour";
    EXPECT_EQ(node->slotColor("cape"), std::nullopt);
}

TEST_F(SkeletonPoseTest, HigherTracksWinAndClearedTracksLetGo) {
    SkeletonNode* node = heroOnStage();
    node->setAnimation(0, "wave", true);
    node->setAnimation(1, "flash", true);
    frames(30);  // wave would turn the arm by 45; flash holds it at setup - 90
    expectNear(node->boneTransform("arm")->applyVector({1, 0}), {2, 0}, "track 1 over track 0");
    expectNear(originOf(*node, "body"), {5, 8}, "track 0 still moves what track 1 leaves alone");
    EXPECT_EQ(node->slotAttachment("body"), "torso-hurt");
    node->clearTrack(1);
    EXPECT_EQ(node->currentAnimation(1), "");
    expectNear(node->boneTransform("arm")->applyVector({1, 0}),
               {-2 * std::sin(45 * eng::kDegreesToRadians), 2 * std::cos(45 * eng::kDegreesToRadians)},
               "wave alone again");
    EXPECT_EQ(node->slotAttachment("body"), "torso") << "back to the setup attachment";
    node->clearTrack(0);
    expectNear(originOf(*node, "body"), {0, 10}, "setup pose");
}
