// Loading skeletons: what the reader makes of the files, the loader's scale,
// the cache, search paths, and broken files giving an empty node.

#include <gtest/gtest.h>

#include "engine/scene/canvas.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using eng::SkeletonData;
using eng::Vec2;

using SkeletonLoadingTest = SkeletonTest;

namespace {

// Compares each axis on its own with a 1e-4 tolerance, because corners that went through a
// rotation carry float rounding that an exact Vec2 comparison would reject.
void expectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

}  // namespace

// Checks the parsed data directly, with no node involved, so a failure here points at the reader
// and not at posing or drawing. The expected numbers come from kHeroJson and kHeroAtlas at scale
// 1.
TEST_F(SkeletonLoadingTest, ReadsBonesSlotsAttachmentsAndAnimations) {
    std::shared_ptr<const SkeletonData> data = eng::loadSkeleton("hero.json", "hero.atlas", 1);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(warnings.empty()) << warnings.listing();
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are stored as indices into `bones`, in file order: the arm's parent is the body,
    // entry 1.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->bones[2].rotation, 90);
    EXPECT_EQ(data->bones[2].scaleX, 2);
    EXPECT_EQ(data->bones[2].scaleY, 1) << "scales default to 1";
    // The body gives only "y", so this also pins a missing "x" to 0.
    EXPECT_EQ(data->bones[1].position, Vec2(0, 10));

    ASSERT_EQ(data->slots.size(), 2u);
    const eng::SkeletonSlot& body = data->slots[0];
    EXPECT_EQ(body.attachments.size(), 2u);
    // `attachment` is an index into the slot's own attachments. Going through it, and through
    // findAttachment below, keeps the test free of any assumption about their order.
    EXPECT_EQ(body.attachments[size_t(body.attachment)].name, "torso");
    EXPECT_EQ(body.color, eng::Color4{}) << "colour defaults to white";

    // The trimmed region keeps its place inside the original 16 x 24 frame.
    const eng::SkeletonAttachment& hurt = body.attachments[size_t(body.findAttachment("torso-hurt"))];
    // The 16 x 24 frame is centred on the attachment's (0, 12), so it starts at (-8, 0). The trim
    // offset (2, 6) moves the bottom-left to (-6, 6), and the 12 x 12 region then ends at (6, 18).
    expectNear(hurt.corners[0], {-6, 6}, "trimmed bottom-left");
    expectNear(hurt.corners[3], {6, 18}, "trimmed top-right");
    // The arm picture is turned a quarter clockwise in its bone.
    const eng::SkeletonAttachment& arm = data->slots[1].attachments[0];
    // The 8 x 20 picture has its bottom-left at (-4, -10) from its centre. Turning by -90 maps (x,
    // y) to (y, -x), giving (-10, 4), and the attachment's x of 5 makes it (-5, 4). The top-right
    // goes (4, 10), (10, -4), (15, -4) the same way.
    expectNear(arm.corners[0], {-5, 4}, "arm bottom-left");
    expectNear(arm.corners[3], {15, -4}, "arm top-right");

    ASSERT_EQ(data->animations.size(), 2u);
    EXPECT_EQ(data->animations[0].name, "flash") << "sorted by name";
    // The duration is the latest key over all of an animation's timelines: the colour keys of
    // "flash" stop at 0.5 s, but its last attachment key is at 0.75 s.
    EXPECT_FLOAT_EQ(data->animations[0].duration, 0.75f);
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->duration, 1.0f);
}

// Loads the same files at scales 1 and 3 and compares them, to separate what is a length and must
// grow from what is a factor or an angle and must not.
TEST_F(SkeletonLoadingTest, ScaleMultipliesPlacesSizesAndTranslateKeys) {
    std::shared_ptr<const SkeletonData> one = eng::loadSkeleton("hero.json", "hero.atlas", 1);
    std::shared_ptr<const SkeletonData> three = eng::loadSkeleton("hero.json", "hero.atlas", 3);
    ASSERT_TRUE(one && three);
    EXPECT_EQ(three->bones[2].position, Vec2(60, 90));
    for (size_t k = 0; k < 4; ++k)
        expectNear(three->slots[1].attachments[0].corners[k], one->slots[1].attachments[0].corners[k] * 3, "corner");
    // An animation's bone timelines are indexed like the skeleton's bones, so entry 1 is the body.
    // Its last translate key (10, -4) becomes (30, -12).
    const eng::BoneTimelines& body = three->findAnimation("wave")->bones[1];
    EXPECT_EQ(body.translate.back().value, Vec2(30, -12));
    EXPECT_EQ(body.scale.back().value, Vec2(2, 0.5f)) << "scale keys are factors, not lengths";
    EXPECT_EQ(three->bones[2].scaleX, 2);

    // On the node: the arm bone's origin moves out threefold.
    eng::SkeletonNode* node = hero(3);
    // The body sits at (0, 10) and the arm at (20, 30) within it, which adds up to (20, 40) at
    // scale 1 and (60, 120) here. Scaling only one of the two bones would miss this.
    expectNear(originOf(*node, "arm"), {60, 120}, "arm origin at scale 3");
}

TEST_F(SkeletonLoadingTest, CachesPerFilesAndScale) {
    auto first = eng::loadSkeleton("hero.json", "hero.atlas", 1);
    // Comparing shared pointers tests identity: a second parse with equal contents would still
    // fail here.
    EXPECT_EQ(eng::loadSkeleton("hero.json", "hero.atlas", 1), first);
    EXPECT_NE(eng::loadSkeleton("hero.json", "hero.atlas", 2), first);
    // Changing the file behind the cache's back is what tells a cached result from a fresh read.
    // The first "y": 10 in the text is the body bone's.
    root.write("hero.json", replaced(kHeroJson, "\"y\": 10", "\"y\": 11"));
    EXPECT_EQ(eng::loadSkeleton("hero.json", "hero.atlas", 1), first) << "parsed once";
    eng::clearSkeletonCache();
    auto again = eng::loadSkeleton("hero.json", "hero.atlas", 1);
    ASSERT_NE(again, nullptr);
    // The 11 can only come from the rewritten file, so the clear really led to a new read.
    EXPECT_EQ(again->bones[1].position, Vec2(0, 11));
}

// The skeleton and atlas are asked for as "art/...", which exists only below "spine", so loading
// depends on the search path. The atlas names its page as plain "hero.png", which has to be taken
// from the folder where the atlas was found.
TEST_F(SkeletonLoadingTest, FindsFilesThroughSearchPathsWithThePageBesideTheAtlas) {
    writeHeroPage("spine/art/hero.png");
    root.write("spine/art/hero.atlas", kHeroAtlas);
    root.write("spine/art/hero2.json", kHeroJson);
    // A decoy where a plain search for "art/hero.png" would look first.
    writeSolidPng("art/hero.png", 8, 8, {255, 255, 255, 255});
    eng::sharedFiles().addSearchPath("spine");
    eng::SkeletonNode* node = eng::SkeletonNode::create("art/hero2.json", "art/hero.atlas");
    // Picking up the decoy would show as an empty node, since its 8 x 8 pixels contradict the
    // atlas's 64, 32 page size.
    EXPECT_FALSE(node->isEmpty()) << warnings.listing();
}

// Each case damages one file and leaves the other intact, so the warning can have only one cause.
// To add a case, give the damaged text, the file to blame and a distinctive part of the message.
TEST_F(SkeletonLoadingTest, BrokenFilesWarnAndGiveAnEmptyNode) {
    struct Case {
        const char* what;
        std::string json, atlas;
        const char* file;     // the warning names it
        const char* problem;  // and says this
    };
    const std::string json = kHeroJson, atlas = kHeroAtlas;
    const std::vector<Case> cases = {
        {"not JSON", "{\"bones\": [", atlas, "hero.json", "not valid JSON"},
        {"not an object", "[1, 2]", atlas, "hero.json", "does not hold a JSON object"},
        {"nested too deep for a stack", std::string(300000, '[') + std::string(300000, ']'), atlas, "hero.json",
         "does not hold a JSON object"},
        {"no bones", "{}", atlas, "hero.json", "no \"bones\" array"},
        {"bone without a name", replaced(json, "{\"name\": \"root\"}", "{\"x\": 1}"), atlas, "hero.json",
         "needs a \"name\""},
        {"unknown parent", replaced(json, "\"parent\": \"root\"", "\"parent\": \"ghost\""), atlas, "hero.json",
         "parent 'ghost', which is not listed before it"},
        {"parent listed later", replaced(json, "\"parent\": \"root\"", "\"parent\": \"arm\""), atlas, "hero.json",
         "parent 'arm', which is not listed before it"},
        {"slot on an unknown bone", replaced(json, "\"bone\": \"arm\"", "\"bone\": \"wing\""), atlas, "hero.json",
         "slot 'arm' names bone 'wing'"},
        {"text for a number", replaced(json, "\"y\": 10", "\"y\": \"ten\""), atlas, "hero.json",
         "\"y\" is not a number"},
        {"bad colour", replaced(json, "\"ffffffff\"}", "\"white\"}"), atlas, "hero.json", "not an \"rrggbbaa\" colour"},
        {"region not in the atlas", replaced(json, "\"name\": \"hurt\"", "\"name\": \"bruise\""), atlas, "hero.json",
         "region 'bruise', which the atlas does not have"},
        {"mesh attachment", replaced(json, "{\"y\": 12}", "{\"type\": \"mesh\"}"), atlas, "hero.json", "type 'mesh'"},
        {"skin for an unknown slot", replaced(json, "\"arm\": {\"arm\"", "\"leg\": {\"arm\""), atlas, "hero.json",
         "skin names slot 'leg'"},
        {"setup attachment not in the skin", replaced(json, "\"attachment\": \"torso\"", "\"attachment\": \"cape\""),
         atlas, "hero.json", "attachment 'cape', which its skin does not have"},
        {"key before time 0", replaced(json, "{\"time\": 1, \"angle\": 90}", "{\"time\": -1, \"angle\": 90}"), atlas,
         "hero.json", "key before time 0"},
        {"keys out of order", replaced(json, "[{\"time\": 0.5}, {\"time\": 1,", "[{\"time\": 1.5}, {\"time\": 1,"),
         atlas, "hero.json", "out of time order"},
        {"animation of an unknown bone", replaced(json, "\"body\": {\"translate\"", "\"tail\": {\"translate\""), atlas,
         "hero.json", "bone 'tail' is not a bone"},
        {"key shows an unknown attachment", replaced(json, "\"name\": \"torso-hurt\"", "\"name\": \"cape\""), atlas,
         "hero.json", "attachment 'cape', which the slot does not have"},
        {"attachment key without a name", replaced(json, "\"name\": null", "\"nom\": null"), atlas, "hero.json",
         "needs a \"name\" text or null"},
        {"bad atlas number", json, replaced(atlas, "xy: 44, 0", "xy: 44, nought"), "hero.atlas", "line 19: xy"},
        {"region outside the page", json, replaced(atlas, "xy: 44, 0", "xy: 60, 0"), "hero.atlas",
         "region 'hurt' lies outside its page"},
        {"page size mismatch", json, replaced(atlas, "size: 64, 32", "size: 64, 64"), "hero.atlas",
         "is 64x32 but the atlas says 64x64"},
        {"page size beyond any int", json, replaced(atlas, "size: 64, 32", "size: 1e30, 32"), "hero.atlas",
         "is 64x32 but the atlas says 1e+30x32"},
        {"missing page image", json, replaced(atlas, "hero.png", "gone.png"), "hero.atlas", "page image 'gone.png'"},
    };
    for (const Case& c : cases) {
        // Several cases expect the same message, so one left from an earlier case could hide a
        // missing warning.
        warnings.clear();
        // Every case reuses the same names and scale, which is what the cache goes by. Clearing it
        // makes sure the files written next are the ones judged.
        eng::clearSkeletonCache();
        // Both files are rewritten each time, which also repairs whatever the case before had
        // broken.
        root.write("hero.json", c.json);
        root.write("hero.atlas", c.atlas);
        eng::SkeletonNode* node = hero();
        EXPECT_TRUE(node->isEmpty()) << c.what;
        EXPECT_TRUE(warnings.has(std::string("'") + c.file + "'")) << c.what;
        EXPECT_TRUE(warnings.has(c.problem)) << c.what << ": " << warnings.listing();
        EXPECT_TRUE(node->animationNames().empty()) << c.what;
        // An empty node must still take the ordinary calls: playing has no effect, and queries
        // answer with an empty name or nullopt.
        node->setAnimation(0, "wave", true);
        EXPECT_EQ(node->currentAnimation(0), "") << c.what;
        EXPECT_EQ(node->boneTransform("root"), std::nullopt) << c.what;
        // The nodes pile up on the layer, so the one screenshot after the loop covers every case.
        layer->addChild(node);
    }
    frames(2);
    ASSERT_TRUE(runner().saveScreenshot((root / "empty.png").string()));
    EXPECT_EQ(runner().lastDrawCalls(), 0) << "empty nodes draw nothing";
}

// Only one of the two files is missing in each call. A missing atlas is reported twice, once for
// the atlas itself and once naming the skeleton that needed it.
TEST_F(SkeletonLoadingTest, MissingFilesWarnByName) {
    EXPECT_TRUE(eng::SkeletonNode::create("none.json", "hero.atlas")->isEmpty());
    EXPECT_TRUE(warnings.has("skeleton 'none.json' not found"));
    EXPECT_TRUE(eng::SkeletonNode::create("hero.json", "none.atlas")->isEmpty());
    EXPECT_TRUE(warnings.has("atlas 'none.atlas' not found"));
    EXPECT_TRUE(warnings.has("skeleton 'hero.json' has no usable atlas 'none.atlas'"));
}
