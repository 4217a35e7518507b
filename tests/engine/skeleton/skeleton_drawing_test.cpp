// Drawing skeletons: one call per run of slots on a page, in slot order,
// tinted by slot and node; and the pixels of two poses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/scene/canvas.h"
#include "engine/scene/color_layer.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using eng::CanvasVertex;
using eng::SkeletonNode;
using eng::Vec2;

namespace {

// Keeps every call a node makes.
class RecordingCanvas : public eng::Canvas {
public:
    struct Call {
        const eng::Texture* texture;
        std::vector<CanvasVertex> vertices;
    };
    void drawTriangles(const eng::Texture* texture, const CanvasVertex* vertices, size_t count,
                       eng::BlendMode) override {
        calls.push_back({texture, std::vector<CanvasVertex>(vertices, vertices + count)});
    }
    void setClip(const eng::Rect*) override {}

    std::vector<Call> calls;
};

eng::DrawState placedAt(float x, float y) {
    eng::DrawState state;
    state.world = eng::Affine::translation(x, y);
    return state;
}

// The rectangle covered by the quad of six vertices starting at `first`.
eng::Rect quadBounds(const std::vector<CanvasVertex>& v, size_t first) {
    eng::Rect r(v[first].position, {});
    for (size_t i = first; i < first + 6; ++i) {
        const float x0 = std::min(r.minX(), v[i].position.x), y0 = std::min(r.minY(), v[i].position.y);
        const float x1 = std::max(r.maxX(), v[i].position.x), y1 = std::max(r.maxY(), v[i].position.y);
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return r;
}

// Texture coordinates of the quad's corner nearest to `corner`.
Vec2 uvAt(const std::vector<CanvasVertex>& v, size_t first, Vec2 corner) {
    size_t best = first;
    for (size_t i = first; i < first + 6; ++i)
        if (v[i].position.distance(corner) < v[best].position.distance(corner)) best = i;
    return v[best].uv;
}

constexpr eng::Color3 kBackdrop{40, 40, 60};

}  // namespace

class SkeletonDrawingTest : public SkeletonTest {
protected:
    SDL_Color at(const std::string& shot, Vec2 world) { return pixelAt(shot, int(world.x), 1365 - 1 - int(world.y)); }
    static void expectColor(SDL_Color c, eng::Color3 want, const std::string& what) {
        EXPECT_NEAR(c.r, want.r, 2) << what;
        EXPECT_NEAR(c.g, want.g, 2) << what;
        EXPECT_NEAR(c.b, want.b, 2) << what;
    }
};

TEST_F(SkeletonDrawingTest, OneCallForAllSlotsOfAPageInSlotOrder) {
    SkeletonNode* node = hero();
    RecordingCanvas canvas;
    node->draw(canvas, placedAt(300, 400));
    ASSERT_EQ(canvas.calls.size(), 1u);
    const RecordingCanvas::Call& call = canvas.calls[0];
    EXPECT_EQ(call.texture, eng::sharedTextures().get((root / "hero.png").string()));
    ASSERT_EQ(call.vertices.size(), 12u) << "two quads";
    // Body first: the torso spans x 292..308, y 410..434; its bottom-left shows
    // the bottom-left of its region.
    EXPECT_EQ(quadBounds(call.vertices, 0), eng::Rect(292, 410, 16, 24));
    EXPECT_EQ(uvAt(call.vertices, 0, {292, 410}), Vec2(0, 0.75f));
    // Then the arm, turned back upright by its attachment: x 316..324, y 430..470,
    // its bottom-left the turned region's top-left in the page.
    const eng::Rect arm = quadBounds(call.vertices, 6);
    EXPECT_NEAR(arm.minX(), 316, 1e-3);
    EXPECT_NEAR(arm.minY(), 430, 1e-3);
    EXPECT_NEAR(arm.maxX(), 324, 1e-3);
    EXPECT_NEAR(arm.maxY(), 470, 1e-3);
    EXPECT_EQ(uvAt(call.vertices, 6, {arm.minX(), arm.minY()}), Vec2(20 / 64.0f, 0));

    layer->addChild(node);
    ASSERT_TRUE(runner().saveScreenshot((root / "shot.png").string()));
    EXPECT_EQ(runner().lastDrawCalls(), 1);
}

TEST_F(SkeletonDrawingTest, SlotColourTimesNodeColourAndOpacity) {
    SkeletonNode* node = hero();
    layer->addChild(node);
    node->setAnimation(0, "flash", false);
    frames(12);  // body slot colour (153, 153, 153, 204)
    eng::DrawState state = placedAt(0, 0);
    state.color = {255, 128, 0};
    state.opacity = 0.5f;
    RecordingCanvas canvas;
    node->draw(canvas, state);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].vertices[0].color, (eng::Color4{153, 77, 0, 102}));
    EXPECT_EQ(canvas.calls[0].vertices[6].color, (eng::Color4{255, 128, 0, 128})) << "white arm slot";
    frames(33);  // 0.75 s: the body is hidden
    canvas.calls.clear();
    node->draw(canvas, state);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].vertices.size(), 6u) << "only the arm";
}

TEST_F(SkeletonDrawingTest, EachRunOfSlotsOnOnePageIsOneCall) {
    writeSolidPng("a.png", 8, 8, {255, 0, 0, 255});
    writeSolidPng("b.png", 8, 8, {0, 0, 255, 255});
    root.write("two.atlas",
               "a.png\nr1\n  xy: 0,0\n  size: 4,4\nr2\n  xy: 4,4\n  size: 4,4\n\n"
               "b.png\nr3\n  xy: 0,0\n  size: 8,8\n");
    root.write("two.json", R"({"bones": [{"name": "root"}],
      "slots": [{"name": "s1", "bone": "root", "attachment": "r1"}, {"name": "s2", "bone": "root", "attachment": "r2"},
                {"name": "s3", "bone": "root", "attachment": "r3"}, {"name": "s4", "bone": "root", "attachment": "r1"},
                {"name": "s5", "bone": "root"}],
      "skins": {"default": {"s1": {"r1": {}}, "s2": {"r2": {}}, "s3": {"r3": {}}, "s4": {"r1": {}}}}})");
    SkeletonNode* node = SkeletonNode::create("two.json", "two.atlas");
    ASSERT_FALSE(node->isEmpty()) << warnings.listing();
    RecordingCanvas canvas;
    node->draw(canvas, placedAt(0, 0));
    ASSERT_EQ(canvas.calls.size(), 3u) << "a, b, a: draw order beats batching";
    EXPECT_EQ(canvas.calls[0].vertices.size(), 12u);
    EXPECT_EQ(canvas.calls[1].vertices.size(), 6u);
    EXPECT_EQ(canvas.calls[2].vertices.size(), 6u) << "the slot with no attachment draws nothing";
    EXPECT_EQ(canvas.calls[0].texture, canvas.calls[2].texture);
    EXPECT_NE(canvas.calls[0].texture, canvas.calls[1].texture);
}

TEST_F(SkeletonDrawingTest, PixelsShowTheRegionsWhereThePoseSays) {
    layer->addChild(eng::ColorLayer::create({kBackdrop.r, kBackdrop.g, kBackdrop.b, 255}));
    SkeletonNode* setup = hero(4);
    setup->setPosition(200, 600);
    layer->addChild(setup);
    SkeletonNode* waved = hero(4);
    waved->setPosition(480, 600);
    waved->setAnimation(0, "wave", false);
    layer->addChild(waved);
    frames(60);

    const std::string shot = (root / "skeleton.png").string();
    ASSERT_TRUE(runner().saveScreenshot(shot));
    // Setup pose at four times the size: torso x 168..232, y 640..736; arm x 264..296,
    // y 720..880 with its turned picture yellow below 800 and green above.
    expectColor(at(shot, {200, 688}), {255, 0, 0}, "torso");
    expectColor(at(shot, {280, 760}), {255, 255, 0}, "arm, lower half");
    expectColor(at(shot, {280, 840}), {0, 255, 0}, "arm, upper half");
    expectColor(at(shot, {250, 800}), kBackdrop, "between torso and arm");
    expectColor(at(shot, {280, 900}), kBackdrop, "above the arm");

    // The waved pose: wherever its bones put the pictures. The arm picture
    // runs along its bone's x axis, centred 20 out, 80 long.
    const Vec2 at0 = waved->position();
    const eng::Affine body = *waved->boneTransform("body"), arm = *waved->boneTransform("arm");
    expectColor(at(shot, at0 + body.apply({0, 48})), {255, 0, 0}, "waved torso");
    expectColor(at(shot, at0 + arm.apply({0, 0})), {255, 255, 0}, "waved arm, lower half");
    expectColor(at(shot, at0 + arm.apply({40, 0})), {0, 255, 0}, "waved arm, upper half");
    const Vec2 upper = at0 + arm.apply({40, 0});
    EXPECT_NEAR(upper.x, 520, 1e-3) << "turned over and squashed by the body";
    EXPECT_NEAR(upper.y, 684, 1e-3);
    EXPECT_EQ(runner().lastDrawCalls(), 2) << "the backdrop and both skeletons, batched by the canvas";

    // With QUILLMERE_SHOTS_DIR set the picture is kept there as skeleton.png.
    if (const char* dir = std::getenv("QUILLMERE_SHOTS_DIR"))
        std::filesystem::copy_file(shot, std::filesystem::path(dir) / "skeleton.png",
                                   std::filesystem::copy_options::overwrite_existing);
}
