#pragma once
// A tiny skeleton for the skeleton tests: three bones (root, body, arm), two
// slots (body, arm), one atlas page with three regions, and two animations.
//
// The page hero.png (64 x 32) holds
//   torso  16 x 24 red at (0, 0)
//   arm     8 x 20 stored turned clockwise at (20, 0): 20 x 8 pixels, the
//          picture's lower half yellow (page x 20..29), upper half green (30..39)
//   hurt   12 x 12 blue at (44, 0), trimmed from 16 x 24 at offset (2, 6)
//
// In the setup pose, with the node at the origin, the torso covers x -8..8,
// y 10..34 and the arm x 16..24, y 30..70 (yellow below y 50, green above).

#include <gtest/gtest.h>

#include <string>

#include "engine/media/skeleton_data.h"
#include "engine/scene/skeleton_node.h"
#include "tests/engine/media_fixture.h"

inline const char* const kHeroAtlas = R"(hero.png
size: 64, 32
format: RGBA8888
filter: Nearest, Nearest
repeat: none
torso
  rotate: false
  xy: 0, 0
  size: 16, 24
  orig: 16, 24
  offset: 0, 0
  index: -1
arm
  rotate: true
  xy: 20, 0
  size: 8, 20
  index: -1
hurt
  xy: 44, 0
  size: 12, 12
  orig: 16, 24
  offset: 2, 6
)";

// "wave" (1 s) moves the body and turns the arm; "flash" (0.75 s) swaps and
// fades the body's picture and holds the arm straight up.
inline const char* const kHeroJson = R"({
  "skeleton": {"hash": "fixture"},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 10},
    {"name": "arm", "parent": "body", "x": 20, "y": 30, "rotation": 90, "scaleX": 2}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "torso"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffffff"}
  ],
  "skins": {"default": {
    "body": {"torso": {"y": 12}, "torso-hurt": {"name": "hurt", "y": 12}},
    "arm": {"arm": {"x": 5, "rotation": -90, "width": 8, "height": 20}}
  }},
  "animations": {
    "wave": {"bones": {
      "arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
      "body": {"translate": [{"time": 0}, {"time": 1, "x": 10, "y": -4}],
               "scale": [{"time": 0.5}, {"time": 1, "x": 2, "y": 0.5}]}
    }},
    "flash": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": -90}]}},
      "slots": {"body": {
        "attachment": [{"time": 0.25, "name": "torso-hurt"}, {"time": 0.75, "name": null}],
        "color": [{"time": 0, "color": "ffffffff"}, {"time": 0.5, "color": "00000080"}]
      }}
    }
  }
})";

// `text` with its first `from` replaced by `to`; fails the test when absent.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture has no '" << from << "'";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

class SkeletonTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        writeHeroPage("hero.png");
        root.write("hero.atlas", kHeroAtlas);
        root.write("hero.json", kHeroJson);
    }
    void TearDown() override {
        eng::clearSkeletonCache();
        MediaTest::TearDown();
    }

    void writeHeroPage(const std::string& name) {
        writePng(name, 64, 32, [](int x, int y) {
            if (x < 16 && y < 24) return SDL_Color{255, 0, 0, 255};
            if (x >= 20 && x < 30 && y < 8) return SDL_Color{255, 255, 0, 255};
            if (x >= 30 && x < 40 && y < 8) return SDL_Color{0, 255, 0, 255};
            if (x >= 44 && x < 56 && y < 12) return SDL_Color{0, 0, 255, 255};
            return SDL_Color{0, 0, 0, 0};
        });
    }

    eng::SkeletonNode* hero(float scale = 1) { return eng::SkeletonNode::create("hero.json", "hero.atlas", scale); }

    // The node on the layer, so that it plays by the frame clock.
    eng::SkeletonNode* heroOnStage() {
        eng::SkeletonNode* node = hero();
        layer->addChild(node);
        return node;
    }
};

// The bone's origin in node space.
inline eng::Vec2 originOf(const eng::SkeletonNode& node, const char* bone) {
    const std::optional<eng::Affine> t = node.boneTransform(bone);
    EXPECT_TRUE(t.has_value()) << bone;
    return t ? t->apply({0, 0}) : eng::Vec2{};
}
