// A frame's drawing kept as a list: two records are equal exactly when they
// would put the same drawing on the screen.

#include "engine/stage/frame_record.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using eng::BlendMode;
using eng::CanvasVertex;
using eng::FrameRecord;
using eng::Rect;

// The pixels are left unpainted, since the tests care only about which texture a call names.
// Callers take the result straight into a Ref.
eng::Texture* smallTexture(const char* label) {
    return eng::Texture::fromSurface(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32), label);
}

// One white triangle by default, unclipped. Each case alters a copy in one respect, so an unequal
// result can be put down to that one change. The texture is a plain pointer: whoever fills it in
// must keep a reference for as long as the Frame is recorded.
struct Frame {
    float scale = 1, height = 640;
    const eng::Texture* texture = nullptr;
    std::vector<CanvasVertex> vertices = {{{0, 0}, {0, 0}, {255, 255, 255, 255}},
                                          {{10, 0}, {1, 0}, {255, 255, 255, 255}},
                                          {{0, 10}, {0, 1}, {255, 255, 255, 255}}};
    BlendMode blend = BlendMode::Normal;
    bool clip = false;
    Rect clipRect{0, 0, 100, 100};
};

// The clip goes on before the triangles and comes off after them, so a clipped frame makes three
// calls and an unclipped one makes a single call.
void record(FrameRecord& r, const Frame& f) {
    r.begin(f.scale, f.height);
    if (f.clip) r.setClip(&f.clipRect);
    r.drawTriangles(f.texture, f.vertices.data(), f.vertices.size(), f.blend);
    if (f.clip) r.setClip(nullptr);
}

// Hands the calls it gets back as a list, to check a replay.
class ListCanvas : public eng::Canvas {
public:
    void drawTriangles(const eng::Texture* texture, const CanvasVertex* v, size_t count, BlendMode) override {
        calls.push_back(texture ? "texture" : "plain");
        // Logs the vertex count and the last vertex's x cut to a whole number; the default
        // triangle ends at (0, 10) and gives "3@0". Reading the last vertex needs a count above
        // zero.
        calls.push_back(std::to_string(count) + "@" + std::to_string(int(v[count - 1].position.x)));
    }
    void setClip(const Rect* rect) override { calls.push_back(rect ? "clip" : "no clip"); }
    std::vector<std::string> calls;
};

// Textures go by the release queue; a test drains it once it holds none.
class FrameRecordTest : public ::testing::Test {
protected:
    void TearDown() override { eng::ReleaseQueue::drain(); }
};

TEST_F(FrameRecordTest, EqualOnlyForTheSameDrawing) {
    // Both references last for the whole test, because the base frame and the case that swaps
    // textures only borrow pointers from them.
    eng::Ref<eng::Texture> a(smallTexture("a")), b(smallTexture("b"));
    const Frame base{.texture = a.get()};
    const struct {
        const char* what;
        std::function<void(Frame&)> change;
        bool equal;
    } cases[] = {
        {"the same drawing again", [](Frame&) {}, true},
        {"a corner moved a little", [](Frame& f) { f.vertices[1].position.x += 0.001f; }, false},
        {"faded by one step", [](Frame& f) { f.vertices[2].color.a = 254; }, false},
        {"tinted", [](Frame& f) { f.vertices[0].color.g = 0; }, false},
        {"another frame of the sheet", [](Frame& f) { f.vertices[1].uv.x = 0.5f; }, false},
        {"another texture", [&](Frame& f) { f.texture = b.get(); }, false},
        {"plain colour", [](Frame& f) { f.texture = nullptr; }, false},
        {"another blend", [](Frame& f) { f.blend = BlendMode::Additive; }, false},
        {"clipped", [](Frame& f) { f.clip = true; }, false},
        {"one more triangle",
         [](Frame& f) { f.vertices.insert(f.vertices.end(), f.vertices.begin(), f.vertices.begin() + 3); }, false},
        {"another view scale", [](Frame& f) { f.scale = 2; }, false},
        {"another visible height", [](Frame& f) { f.height = 700; }, false},
    };
    // Both records start empty for each case, so nothing carries over. The comparison has to be
    // exact: a shift of 0.001 or an alpha of 254 instead of 255 already counts as another drawing.
    for (const auto& c : cases) {
        Frame changed = base;
        c.change(changed);
        FrameRecord one, two;
        record(one, base);
        record(two, changed);
        EXPECT_EQ(one == two, c.equal) << c.what;
    }
}

TEST_F(FrameRecordTest, ReplaysInOrderAndHoldsItsTextures) {
    FrameRecord r;
    {
        // This reference ends with the block, so the replay below relies on the one the record
        // holds.
        eng::Ref<eng::Texture> t(smallTexture("held"));
        Frame f{.texture = t.get(), .clip = true};
        record(r, f);
        // The local Ref accounts for one reference; anything above that has to come from the
        // record.
        EXPECT_GT(t->referenceCount(), 1) << "the record keeps the texture alive";
    }
    ListCanvas canvas;
    r.replay(canvas);
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"clip", "texture", "3@0", "no clip"}));
    r.clear();
    // A fresh canvas is needed, as the first still lists the calls of the earlier replay.
    ListCanvas none;
    r.replay(none);
    EXPECT_TRUE(none.calls.empty());
}

}  // namespace
