// Drawing again only what changed between two frames: where the changes are
// found, and that a picture kept and patched that way has exactly the pixels
// of the same frames drawn whole.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "engine/backend/damage_painter.h"
#include "engine/backend/damage_region.h"
#include "engine/media/texture.h"
#include "tests/engine/driver_leaks.h"

namespace {

using eng::BlendMode;
using eng::CanvasVertex;
using eng::Damage;
using eng::FrameRecord;
using eng::PixelRect;
using eng::Rect;

// The view height in design units equals the height in pixels, so at scale 1 one world unit is one
// pixel. A quad at world y 10 with height 8 covers pixel rows 102 to 109, as 120 - 10 - 8 = 102.
constexpr int kWidth = 160, kHeight = 120;
constexpr int kM = eng::kDamageMargin;

// A quad at world (x, y, w, h), y up, in a view of kHeight design units at
// scale 1, so that pixel rows run down from world y = kHeight.
void quad(FrameRecord& r, const eng::Texture* t, float x, float y, float w, float h,
          eng::Color4 c = {255, 255, 255, 255}, BlendMode blend = BlendMode::Normal) {
    // Corners go bottom left, bottom right, top left, top right. The texture's v is 1 at the
    // bottom, because world y grows upwards while picture rows run down.
    const CanvasVertex corners[4] = {
        {{x, y}, {0, 1}, c}, {{x + w, y}, {1, 1}, c}, {{x, y + h}, {0, 0}, c}, {{x + w, y + h}, {1, 0}, c}};
    r.drawQuad(t, corners, blend);
}

// The pixels of a quad drawn by `quad`, grown by the margin.
PixelRect box(int x, int y, int w, int h) { return {x - kM, kHeight - y - h - kM, w + 2 * kM, h + 2 * kM}; }

// Each case records two frames into fresh records, asks findDamage for the difference and compares
// both the full flag and the rectangles. A new case needs only its two drawing functions and the
// expected outcome.
TEST(Damage, FindsWhatChanged) {
    using Draw = std::function<void(FrameRecord&)>;
    // Shared by most cases. Being identical in both frames, it must add no damage of its own,
    // although it covers every pixel of the picture.
    const Draw backdrop = [](FrameRecord& r) { quad(r, nullptr, 0, 0, 160, 120, {20, 30, 40, 255}); };
    const struct {
        const char* what;
        Draw before, after;
        bool full;
        // Compared as a whole vector, so the order of the rectangles counts as well as their
        // values. It is empty when the whole picture is to be drawn again.
        std::vector<PixelRect> rects;
    } cases[] = {
        {"nothing changed", backdrop, backdrop, false, {}},
        {"a light blinked",
         [&](FrameRecord& r) {
             // Both frames draw the same square and differ in its alpha alone, 255 against 128, so
             // a change of colour without a change of place must be noticed. The old and the new
             // box coincide and give one rectangle.
             backdrop(r), quad(r, nullptr, 10, 10, 8, 8, {255, 0, 0, 255});
         },
         [&](FrameRecord& r) {
             backdrop(r), quad(r, nullptr, 10, 10, 8, 8, {255, 0, 0, 128});
         },
         false,
         {box(10, 10, 8, 8)}},
        {"a sprite moved: where it was and where it is",
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 10, 60, 10, 10); },
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 130, 60, 10, 10); },
         false,
         {box(10, 60, 10, 10), box(130, 60, 10, 10)}},
        {"a sprite stepped a little: one rectangle",
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 100, 60, 10, 10); },
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 103, 60, 10, 10); },
         false,
         {box(100, 60, 13, 10)}},
        {"a particle appeared under the top layer",
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 0, 100, 20, 20); },
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 50, 50, 4, 4), quad(r, nullptr, 0, 100, 20, 20); },
         false,
         {box(50, 50, 4, 4)}},
        {"a sprite vanished",
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 50, 50, 4, 4); },
         backdrop,
         false,
         {box(50, 50, 4, 4)}},
        {"half off the picture: cut to it",
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 150, 0, 20, 10); },
         [&](FrameRecord& r) {
             // The quad spans x 150 to 170 and pixel rows 110 to 120. Cut at x 160 it leaves 10
             // columns, and the margin can grow only to the left and upwards, hence 10 + kM each
             // way instead of 10 + 2 * kM.
             backdrop(r), quad(r, nullptr, 150, 0, 20, 10, {9, 9, 9, 255});
         },
         false,
         {{150 - kM, 110 - kM, 10 + kM, 10 + kM}}},
        {"wholly off the picture: nothing",
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 200, 0, 20, 10); },
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 210, 0, 20, 10); },
         false,
         {}},
        {"most of the picture changed",
         [](FrameRecord& r) {
             // The two frames differ by one step of blue, 40 against 41, yet over all 160 by 120
             // pixels. The size of the changed area decides for a full redraw, not the size of the
             // colour step.
             quad(r, nullptr, 0, 0, 160, 120, {20, 30, 40, 255});
         },
         [](FrameRecord& r) {
             quad(r, nullptr, 0, 0, 160, 120, {20, 30, 41, 255});
         },
         true,
         {}},
        {"a clip changed",
         [&](FrameRecord& r) {
             // The quad covers 5 to 9 both ways and lies inside either clip, so its pixels would
             // be the same. A clip 10 wide against one 11 wide is still enough to ask for a full
             // redraw.
             const Rect c{0, 0, 10, 10};
             backdrop(r), r.setClip(&c), quad(r, nullptr, 5, 5, 4, 4), r.setClip(nullptr);
         },
         [&](FrameRecord& r) {
             const Rect c{0, 0, 11, 10};
             backdrop(r), r.setClip(&c), quad(r, nullptr, 5, 5, 4, 4), r.setClip(nullptr);
         },
         true,
         {}},
        {"a clip came with new drawing",
         [&](FrameRecord& r) { backdrop(r); },
         [&](FrameRecord& r) {
             // Here the earlier frame has no clip at all. Lifting a clip with a null rectangle,
             // without one having been set, is a separate case further down and stays partial.
             const Rect c{0, 0, 10, 10};
             backdrop(r), r.setClip(&c), quad(r, nullptr, 5, 5, 4, 4), r.setClip(nullptr);
         },
         true,
         {}},
        {"a position that is not a number",
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 5, 5, 4, 4); },
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, std::numeric_limits<float>::quiet_NaN(), 5, 4, 4); },
         true,
         {}},
        {"a sprite vanished between others, and one further on changed: their pixels only",
         [&](FrameRecord& r) {
             // Leaving out the second small quad shifts the later ones one place forward in the
             // record. The unchanged quad at 100,10 must still be matched with itself, so only the
             // vanished quad and the recoloured one at 140,100 are reported.
             backdrop(r), quad(r, nullptr, 10, 10, 4, 4), quad(r, nullptr, 60, 60, 4, 4),
                 quad(r, nullptr, 100, 10, 4, 4), quad(r, nullptr, 140, 100, 4, 4);
         },
         [&](FrameRecord& r) {
             backdrop(r), quad(r, nullptr, 10, 10, 4, 4), quad(r, nullptr, 100, 10, 4, 4),
                 quad(r, nullptr, 140, 100, 4, 4, {1, 2, 3, 255});
         },
         false,
         {box(60, 60, 4, 4), box(140, 100, 4, 4)}},
        {"sprites appeared between others: their pixels only",
         [&](FrameRecord& r) { backdrop(r), quad(r, nullptr, 10, 10, 4, 4), quad(r, nullptr, 140, 100, 4, 4); },
         [&](FrameRecord& r) {
             // The two new quads overlap and become one rectangle: x and y from 60 to 64 and from
             // 61 to 65 together span 60 to 65, which is the 5 by 5 box expected.
             backdrop(r), quad(r, nullptr, 10, 10, 4, 4), quad(r, nullptr, 60, 60, 4, 4),
                 quad(r, nullptr, 61, 61, 4, 4), quad(r, nullptr, 140, 100, 4, 4);
         },
         false,
         {box(60, 60, 5, 5)}},
        {"a note over everything that lifts no clip: its pixels only",
         [&](FrameRecord& r) { backdrop(r); },
         [&](FrameRecord& r) { backdrop(r), r.setClip(nullptr), quad(r, nullptr, 50, 50, 8, 8); },
         false,
         {box(50, 50, 8, 8)}},
        {"nine scattered sparks: merged to at most eight",
         [&](FrameRecord& r) { backdrop(r); },
         [&](FrameRecord& r) {
             backdrop(r);
             // Sparks of 2 by 2 stand at x 0, 17, 34 and so on to 136, with y going round 0, 40
             // and 80, so they lie well apart and give one change more than the limit of eight.
             for (int i = 0; i < 9; ++i) quad(r, nullptr, float(i * 17), float((i % 3) * 40), 2, 2);
         },
         false,
         {}},
    };
    for (const auto& c : cases) {
        FrameRecord before, after;
        // Both records open with the same scale and height, since a difference in the view alone
        // makes the damage full, as the check after the loop shows.
        before.begin(1, kHeight);
        c.before(before);
        after.begin(1, kHeight);
        c.after(after);
        const Damage d = eng::findDamage(before, after, kWidth, kHeight);
        EXPECT_EQ(d.full, c.full) << c.what;
        // The case is picked out by the first word of its description, so that word must stay if
        // the text is edited. Otherwise its empty list would be compared with the rectangles
        // found.
        if (std::string(c.what).rfind("nine", 0) == 0) {
            EXPECT_LE(d.rects.size(), size_t(eng::kMostDamageRects)) << c.what;
            // The lower bound rules out merging all the sparks into a single large rectangle,
            // which would satisfy the upper bound too.
            EXPECT_GE(d.rects.size(), size_t(2)) << c.what;
        } else {
            EXPECT_EQ(d.rects, c.rects) << c.what;
        }
    }
    // Two records without any drawing, differing only in scale, 1 against 2.
    FrameRecord a, b;
    a.begin(1, kHeight);
    b.begin(2, kHeight);
    EXPECT_TRUE(eng::findDamage(a, b, kWidth, kHeight).full) << "another view scale";
}

// A texture with a pattern, so that filtering and placing show in the
// pixels; translucent in places unless `opaque`.
eng::Texture* patterned(int w, int h, Uint8 seed, bool opaque = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are addressed through the pitch, as a surface's rows may be longer than w * 4
            // bytes. RGBA32 names the byte order, so p[0] to p[3] are red, green, blue and alpha
            // on any machine.
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // The casts let the sums wrap at 256: with seed 200 the red at x 4 is 200 + 148 = 348,
            // stored as 92. Alpha starts at 128, so a translucent pattern is nowhere fully clear.
            p[0] = Uint8(seed + x * 37), p[1] = Uint8(y * 53 + seed), p[2] = Uint8((x ^ y) * 29),
            p[3] = opaque ? 255 : Uint8(128 + (x * y) % 128);
        }
    // A raw pointer is returned, which the caller puts into a Ref.
    return eng::Texture::fromSurface(s, "pattern");
}

// One Uint32 for each pixel, row after row without padding, so that pixel i lies at column i %
// kWidth and row i / kWidth. Alpha is part of the comparison.
std::vector<Uint32> readBack(SDL_Renderer* renderer) {
    std::vector<Uint32> out(size_t(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kWidth * 4);
    return out;
}

// The renderer the window uses (OpenGL), on SDL's offscreen driver.
class DamageOnGl : public ::testing::Test {
protected:
    // The hint has to be set before video starts, because SDL chooses its driver then. Where there
    // is no offscreen video or no accelerated renderer the test is skipped, not failed.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        // Set only once video has started, so that TearDown quits the subsystem just when this
        // fixture started it.
        video = true;
        window = SDL_CreateWindow("damage", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) GTEST_SKIP() << "no OpenGL renderer offscreen: " << SDL_GetError();
    }
    // Runs after a skip in SetUp as well, hence the checks on each piece. The order is the reverse
    // of creation: uploads are forgotten while their renderer still exists, then go the renderer,
    // the window and video.
    void TearDown() override {
        if (renderer) {
            eng::Texture::forgetUploadsTo(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Cleared so that the offscreen driver is not forced on a later test in the same process.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    }
    // First, so that it covers the driver from its loading to its closing.
    const IgnoreDriverLeaks driver;
    bool video = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Frames drawn by patching the kept picture (through `renderer`) and by
// drawing it whole (through `wholeRenderer`); the number of frames that were
// patched.
int comparePatchedAndWhole(SDL_Renderer* renderer, SDL_Renderer* wholeRenderer,
                           eng::DamagePainter::Keep keep = eng::DamagePainter::Keep::Texture) {
    // The backdrop opaque: the rectangles drawn again need no black under it.
    eng::Ref<eng::Texture> back(patterned(160, 120, 3, true)), layer(patterned(8, 8, 90)), sprite(patterned(5, 7, 200)),
        spark(patterned(4, 4, 17));
    // Frame n of a little scene: a backdrop, two overlapping layers, a
    // sprite moving across and under the top layer, one fading, a clipped
    // panel whose content scrolls, and an emitter whose sparks come and go.
    const auto scene = [&](FrameRecord& r, int n) {
        // After the swap at the end of a round the record passed in still holds an older frame, so
        // each scene starts it anew.
        r.begin(1, kHeight);
        quad(r, back.get(), 0, 0, 160, 120);
        quad(r, layer.get(), 20, 20, 60, 50, {255, 255, 255, 200});
        // The position and size have fractions, so the edges fall between pixels and move by a
        // different part of a pixel in each frame. The sprite lies between the two layers in
        // drawing order, so a patch has to draw again what is below and above it.
        quad(r, sprite.get(), 10.0f + float(n) * 3.7f, 30.0f + std::sin(float(n)) * 6, 17.3f, 21.1f);
        quad(r, layer.get(), 50, 40, 50, 40, {200, 255, 180, 230});
        // Alpha falls by 9 a frame, from 255 to 39 at frame 24. The cast would wrap from frame 29
        // on, so the loop's 25 frames stay within range.
        quad(r, sprite.get(), 120, 80, 20, 20, {255, 255, 255, Uint8(255 - n * 9)});
        // The clip is the same in every frame. One that changed would make each frame a full
        // redraw and leave nothing patched to compare.
        const Rect panel{100, 5, 40, 30};
        r.setClip(&panel);
        quad(r, layer.get(), 100, 5, 40, 30);
        r.setClip(nullptr);
        std::vector<CanvasVertex> sparks;
        // Between one and five sparks: frames 0 to 4 have 1, 3, 5, 2 and 4. The triangle list
        // therefore changes its length as well as its positions, and x stays within 20 to 59, y
        // within 90 to 109.
        for (int i = 0; i < (n * 7) % 5 + 1; ++i) {
            const float x = 20 + float((i * 31 + n * 11) % 40), y = 90 + float((i * 17 + n * 5) % 20);
            const eng::Color4 c{255, Uint8(120 + i * 20), 60, Uint8(250 - i * 30)};
            // Two triangles sharing a diagonal, six vertices for each spark.
            const CanvasVertex q[6] = {
                {{x, y}, {0, 1}, c},        {{x + 3.5f, y}, {1, 1}, c},        {{x, y + 3.5f}, {0, 0}, c},
                {{x + 3.5f, y}, {1, 1}, c}, {{x + 3.5f, y + 3.5f}, {1, 0}, c}, {{x, y + 3.5f}, {0, 0}, c}};
            sparks.insert(sparks.end(), q, q + 6);
        }
        // All the sparks go into one call of 6 to 30 vertices, blended additively. Drawing them
        // again over pixels that were not restored first would brighten them and show up in the
        // comparison.
        r.drawTriangles(spark.get(), sparks.data(), sparks.size(), BlendMode::Additive);
    };
    eng::DamagePainter patcher(renderer, keep), redrawer(wholeRenderer, keep);
    // The caller keeps the history: `shown` is the frame last painted and `next` the one being
    // recorded. Nothing is recorded into `ignored`, as the redrawer is told to draw whole every
    // time.
    FrameRecord shown, next, ignored;
    int partial = 0;
    for (int n = 0; n < 25; ++n) {
        scene(next, n);
        // The first frame has no earlier picture to patch, so it is asked for whole.
        patcher.paint(next, shown, n == 0);
        partial += patcher.lastWasWhole() ? 0 : 1;
        // Read back before the redrawer paints, because both painters may share one renderer, and
        // its output would then be replaced.
        const std::vector<Uint32> patched = readBack(renderer);
        redrawer.paint(next, ignored, true);
        const std::vector<Uint32> whole = readBack(wholeRenderer);
        // Only the first differing pixel is remembered, for the message. Index 330, for example,
        // is column 10 of row 2.
        int differing = 0, firstX = -1, firstY = -1;
        for (size_t i = 0; i < whole.size(); ++i)
            if (patched[i] != whole[i] && differing++ == 0) firstX = int(i % kWidth), firstY = int(i / kWidth);
        EXPECT_EQ(differing, 0) << "frame " << n << ": first at " << firstX << "," << firstY;
        // Later frames would be patched onto a picture already wrong and repeat the same failure.
        if (differing) break;
        // The frame just painted becomes the one the next is compared with. Without the swap,
        // changes would be sought against a frame no longer on the screen.
        std::swap(shown, next);
    }
    return partial;
}

TEST_F(DamageOnGl, PatchedPictureEqualsWholeRedraws) {
    // Of 25 frames the first is always whole, so 24 at most can be patched. The count matters
    // because a painter that drew every frame whole would pass the pixel comparison without
    // patching anything.
    EXPECT_GE(comparePatchedAndWhole(renderer, renderer), 20) << "frames patched rather than drawn whole";
    // Comes after the Refs inside the comparison have ended and before TearDown destroys the
    // renderer.
    eng::ReleaseQueue::drain();
}

// SDL's software renderer, patching the surface it draws on: stretched
// blits (the sprites drawn larger than their pictures) cut by a changed
// rectangle are drawn whole or not at all.
TEST(Damage, SoftwareRendererPatchesItsSurfaceExactly) {
    // Two surfaces, each with its own renderer: here the kept picture is the surface itself, and a
    // whole redraw on the same one would overwrite what the next patch builds on.
    SDL_Surface* surfaces[2] = {};
    SDL_Renderer* renderers[2] = {};
    for (int i = 0; i < 2; ++i) {
        // The same pixel format that readBack asks for.
        surfaces[i] = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderers[i] = SDL_CreateSoftwareRenderer(surfaces[i]);
        ASSERT_NE(renderers[i], nullptr) << SDL_GetError();
    }
    // The sprite crossing the stretched layers takes them in: a few frames are drawn whole.
    EXPECT_GE(comparePatchedAndWhole(renderers[0], renderers[1], eng::DamagePainter::Keep::Output), 15)
        << "frames patched rather than drawn whole";
    eng::ReleaseQueue::drain();
    for (int i = 0; i < 2; ++i) {
        // The surface goes last, since its renderer draws into it, and the uploads are forgotten
        // before the renderer they belong to is destroyed.
        eng::Texture::forgetUploadsTo(renderers[i]);
        SDL_DestroyRenderer(renderers[i]);
        SDL_FreeSurface(surfaces[i]);
    }
}

}  // namespace
