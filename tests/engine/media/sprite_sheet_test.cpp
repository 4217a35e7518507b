/*
 * Exercises the way from property lists to pictures on screen: sheets become sprite frames, and
 * animation files become animations that refer to those frames by name. The tests write images and
 * lists below root, load them through the shared libraries, then look at the returned counts, the
 * objects found by name and the captured warnings. A sheet has to be loaded before an animation
 * file that names its frames, because frames missing at that moment are left out. Damaged sheets
 * are expected to add nothing and to warn.
 */
#include <gtest/gtest.h>

#include "engine/action/actions.h"
#include "engine/media/image_size.h"
#include "engine/media/media_warnings.h"
#include "engine/media/property_list.h"
#include "engine/scene/sprite.h"
#include "tests/engine/media_fixture.h"

using eng::Rect;
using eng::SpriteFrameLibrary;

namespace {

// Makes one entry of a sheet's "frames" dictionary. The values go in as given, without escaping or
// checking, which lets the tests pass broken rectangles such as "{{0,0},{a,5}}".
std::string frameEntry(const std::string& name, const std::string& rect, bool rotated, const std::string& offset,
                       const std::string& source) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key><" + (rotated ? "true" : "false") + "/><key>sourceSize</key><string>" +
           source + "</string></dict>";
}

// Wraps entries made by frameEntry into a whole sheet. The texture name goes into the metadata,
// where addSheet finds it when the caller names no texture.
std::string sheet(const std::string& frames, const std::string& texture) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>textureFileName</key><string>" + texture +
           "</string></dict></dict></plist>";
}

}  // namespace

using SpriteSheetTest = MediaTest;

TEST_F(SpriteSheetTest, ReadsFramesWithRectOffsetRotationAndOriginalSize) {
    writeSolidPng("sheets/a.png", 128, 64, {255, 255, 255, 255});
    // The metadata says "a.png" while the image lies in "sheets", so the texture is looked for
    // beside the sheet and not in the root. Both frames fit the 128 x 64 image whichever way the
    // rotated one is laid.
    root.write("sheets/a.plist", sheet(frameEntry("0.png", "{{0,0},{56,56}}", false, "{0,0}", "{56,56}") +
                                           frameEntry("wide.png", "{{60,2},{40,20}}", true, "{1,-2}", "{44,26}"),
                                       "a.png"));
    EXPECT_EQ(eng::sharedSpriteFrames().addSheet("sheets/a.plist"), 2u);
    eng::SpriteFrame* wide = eng::sharedSpriteFrames().frame("wide.png");
    ASSERT_NE(wide, nullptr);
    // The rectangle keeps the 40 x 20 written in the sheet; rotation is told by its own flag and
    // does not swap the sides here.
    EXPECT_EQ(wide->rect(), Rect(60, 2, 40, 20));
    EXPECT_TRUE(wide->isRotated());
    EXPECT_EQ(wide->offset(), eng::Vec2(1, -2));
    EXPECT_EQ(wide->originalSize(), eng::Size(44, 26));
    eng::Sprite* s = eng::Sprite::fromFrameName("0.png");
    EXPECT_EQ(s->contentSize(), eng::Size(56, 56));
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SpriteSheetTest, MalformedSheetsWarnAndLoadNothing) {
    writeSolidPng("t.png", 64, 64, {255, 0, 0, 255});
    struct Case {
        const char* what;
        std::string text;
        const char* warning;
    };
    // The places are measured against the 64 x 64 image t.png: 40 + 30 = 70 runs past its edge,
    // and a side of 70 does so rotated or not. The nan case gets through the parsing and must be
    // caught by the bounds check; every ordered comparison with nan is false, so a test of the
    // form "greater than the edge" would let it in.
    const std::vector<Case> cases = {
        {"not xml", "<plist><dict>", "not XML"},
        {"no frames", "<plist><dict><key>other</key><dict/></dict></plist>", "no \"frames\""},
        {"bad rect", sheet(frameEntry("x.png", "{{0,0},{a,5}}", false, "{0,0}", "{5,5}"), "t.png"), "valid rectangle"},
        {"outside", sheet(frameEntry("x.png", "{{40,40},{30,30}}", false, "{0,0}", "{30,30}"), "t.png"), "outside"},
        {"rotated outside", sheet(frameEntry("x.png", "{{0,0},{10,70}}", true, "{0,0}", "{10,70}"), "t.png"),
         "outside"},
        {"no number for a place", sheet(frameEntry("x.png", "{{nan,0},{5,5}}", false, "{0,0}", "{5,5}"), "t.png"),
         "outside"},
        {"missing texture", sheet(frameEntry("x.png", "{{0,0},{5,5}}", false, "{0,0}", "{5,5}"), "none.png"),
         "missing"},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>", "no value"},
    };
    for (const Case& c : cases) {
        // Empties the list so that has() below cannot find a line left by the case before.
        warnings.clear();
        eng::forgetToldWarnings();  // each case is a damaged file of its own
        root.write("bad.plist", c.text);
        // c.what is compared as a std::string because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(
            eng::sharedSpriteFrames().addSheet("bad.plist", c.what == std::string("missing texture") ? "" : "t.png"),
            0u)
            << c.what;
        EXPECT_TRUE(warnings.has(c.warning)) << c.what << ": " << warnings.listing();
        EXPECT_EQ(eng::sharedSpriteFrames().frame("x.png"), nullptr) << c.what;
    }
}

TEST_F(SpriteSheetTest, MissingFileOrFrameLeavesTheSpriteEmpty) {
    eng::Sprite* a = eng::Sprite::fromFile("nothing.png");
    eng::Sprite* b = eng::Sprite::fromFrameName("nothing-frame.png");
    // The factories give a sprite even when its picture is missing, so callers can add it to a
    // layer without a null check.
    EXPECT_TRUE(a->isEmpty());
    EXPECT_TRUE(b->isEmpty());
    EXPECT_EQ(a->contentSize(), eng::Size());
    EXPECT_TRUE(warnings.has("nothing.png"));
    EXPECT_TRUE(warnings.has("nothing-frame.png"));
    layer->addChild(a);
    layer->addChild(b);
    EXPECT_TRUE(runner().saveScreenshot((root / "empty.png").string())) << "drawing empty sprites is harmless";
}

TEST_F(SpriteSheetTest, ImageSizesComeFromHeadersAlone) {
    writeSolidPng("p.png", 37, 19, {1, 2, 3, 255});
    // The sides differ from each other in both images, so a width and height read in the wrong
    // order would show.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 23, 41, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SaveJPG(s, (root / "j.jpg").c_str(), 80), 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(eng::sharedTextures().get("p.png")->size(), eng::Size(37, 19));
    EXPECT_EQ(eng::sharedTextures().get("j.jpg")->size(), eng::Size(23, 41));
    // A GIF signature gives no size rather than a guessed one.
    EXPECT_EQ(eng::imageSize("GIF89a........"), std::nullopt);
    // Two requests give the same pointer: the cache shares one texture per name.
    EXPECT_EQ(eng::sharedTextures().get("p.png"), eng::sharedTextures().get("p.png"));
}

TEST_F(SpriteSheetTest, FrameAnimationsPlayForwardsBackwardsAndRepeated) {
    writeSolidPng("f.png", 64, 16, {255, 255, 255, 255});
    std::string entries;
    // Four frames of 16 x 16 side by side, f0.png at x = 0 up to f3.png at x = 48, which fills the
    // 64-pixel width.
    for (int i = 0; i < 4; ++i)
        entries += frameEntry("f" + std::to_string(i) + ".png", "{{" + std::to_string(i * 16) + ",0},{16,16}}", false,
                              "{0,0}", "{16,16}");
    root.write("f.plist", sheet(entries, "f.png"));
    eng::sharedSpriteFrames().addSheet("f.plist");
    root.write("anims.plist",
               "<plist><dict><key>animations</key><dict><key>spin</key><dict><key>frames</key><array>"
               "<string>f0.png</string><string>f1.png</string><string>f2.png</string><string>f3.png</string>"
               "<string>gone.png</string></array><key>delay</key><real>0.1</real><key>loops</key><integer>2</integer>"
               "</dict></dict></dict></plist>");
    EXPECT_EQ(eng::sharedAnimations().addFile("anims.plist"), 1u);
    EXPECT_TRUE(warnings.has("gone.png")) << "a missing frame is warned about and left out";
    eng::Animation* spin = eng::sharedAnimations().animation("spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->frames().size(), 4u);
    // Four frames of 0.1 s played twice give 0.8 s; had the missing fifth frame kept its time, it
    // would be 1.0 s.
    EXPECT_NEAR(spin->duration(), 0.8, 1e-6);

    eng::Sprite* s = eng::Sprite::fromFrameName("f0.png");
    layer->addChild(s);
    eng::Action* play = eng::actions::playFrames(spin);
    s->runAction(play);
    // Tells which of f0 to f3 the sprite shows by comparing frame pointers, or -1 when it shows
    // none of them.
    auto shown = [&] {
        for (int i = 0; i < 4; ++i)
            if (s->spriteFrame() == eng::sharedSpriteFrames().frame("f" + std::to_string(i) + ".png")) return i;
        return -1;
    };
    frames(7);  // 0.117 s: second frame
    EXPECT_EQ(shown(), 1);
    // 31 frames have run by now. Taking off the first loop of 0.4 s leaves 0.117 s, which is again
    // inside the second frame.
    frames(24);  // 0.517 s: second loop, second frame
    EXPECT_EQ(shown(), 1);
    // After 61 frames, about 1.017 s, the 0.8 s are over and the last frame stays on the sprite.
    frames(30);
    EXPECT_EQ(shown(), 3);
    // The forward action has ended by now, so only the reversed one sets frames. It starts on f3,
    // and after 7 frames in all, 0.117 s, it has moved to f2.
    s->runAction(eng::actions::playFrames(spin)->reversed());
    frames(1);
    EXPECT_EQ(shown(), 3);
    frames(6);
    EXPECT_EQ(shown(), 2);
    // Without an animation there is still an action to run, one that takes no time.
    EXPECT_EQ(eng::actions::playFrames(nullptr)->duration(), 0);
}

TEST_F(SpriteSheetTest, AnimationLoopCountsOutsideOneToUnsignedMaxAreRefused) {
    // Each value fails differently: 1e35 and nan have no unsigned counterpart, and converting them
    // would be undefined; 4294967296 is one past the largest 32-bit count; 0.5 would be cut to
    // zero loops.
    for (const std::string loops :
         {"<real>1e35</real>", "<real>nan</real>", "<integer>4294967296</integer>", "<real>0.5</real>"}) {
        warnings.clear();
        eng::forgetToldWarnings();  // each case is a damaged file of its own
        root.write("anims.plist",
                   "<plist><dict><key>animations</key><dict><key>spin</key><dict><key>frames</key>"
                   "<array/><key>delay</key><real>0.1</real><key>loops</key>" +
                       loops + "</dict></dict></dict></plist>");
        EXPECT_EQ(eng::sharedAnimations().addFile("anims.plist"), 0u) << loops;
        EXPECT_TRUE(warnings.has("loops from 1 to 4294967295")) << loops;
    }
    // The largest count allowed must arrive exactly. A float could not carry it, as 4294967295
    // rounds to 4294967296 there. The empty frame list does not stop the animation from being
    // added.
    root.write("anims.plist",
               "<plist><dict><key>animations</key><dict><key>spin</key><dict><key>frames</key>"
               "<array/><key>delay</key><real>0.1</real><key>loops</key><integer>4294967295</integer>"
               "</dict></dict></dict></plist>");
    ASSERT_EQ(eng::sharedAnimations().addFile("anims.plist"), 1u);
    EXPECT_EQ(eng::sharedAnimations().animation("spin")->loops(), 4294967295u);
}

TEST(PropertyList, PointsAndRects) {
    EXPECT_EQ(eng::parsePlistRect("{{1,2},{3,4}}"), Rect(1, 2, 3, 4));
    EXPECT_EQ(eng::parsePlistRect("{{1.5, -2},{3,4}}"), Rect(1.5f, -2, 3, 4));
    // A negative size is refused, although a negative position, as in the line above, is accepted.
    EXPECT_EQ(eng::parsePlistRect("{{1,2},{-3,4}}"), std::nullopt);
    EXPECT_EQ(eng::parsePlistRect("{1,2}"), std::nullopt);
    EXPECT_EQ(eng::parsePlistPoint("{7,-8}"), eng::Vec2(7, -8));
    EXPECT_EQ(eng::parsePlistPoint("7,8"), std::nullopt);
    std::string error;
    auto v = eng::parsePropertyList(
        "<plist><dict><key>n</key><integer>4</integer><key>r</key><real>0.5</real>"
        "<key>s</key><string>2.5</string><key>b</key><true/></dict></plist>",
        error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(v->numberOr("n", 0), 4);
    // The entry is a string element, yet numberOr reads its text as a number; the fallback is for
    // keys that are absent.
    EXPECT_EQ(v->numberOr("s", 0), 2.5);
    EXPECT_EQ(v->numberOr("missing", -1), -1);
    EXPECT_TRUE(v->flagOr("b", false));
    // One number that cannot be read makes the whole list fail, instead of leaving out the entry.
    EXPECT_FALSE(eng::parsePropertyList("<plist><dict><key>n</key><integer>x</integer></dict></plist>", error));
}

TEST_F(SpriteSheetTest, AnAnimationWithoutItsFramesWarnsOneLine) {
    // Its sheet did not load: every frame is missing, the animation still plays nothing.
    root.write("anims.plist",
               "<plist><dict><key>animations</key><dict><key>spin</key><dict><key>frames</key><array>"
               "<string>a.png</string><string>b.png</string><string>c.png</string></array>"
               "<key>delay</key><real>0.1</real></dict></dict></dict></plist>");
    // No sheet is loaded in this test, so none of the three names is known. Adding the file again
    // still counts the animation each time, but the same warning is not repeated.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(eng::sharedAnimations().addFile("anims.plist"), 1u);
    ASSERT_EQ(warnings.size(), 1u);
    // The line gives the number of missing frames and names the first only, so a lost sheet does
    // not flood the log.
    EXPECT_EQ(warnings[0], "animation 'spin': 3 of its frames are not loaded, 'a.png' the first");
}
