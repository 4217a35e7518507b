// The canvas's batching on a software renderer: images of different files
// share a draw call through their texture page, a draw joins an earlier batch
// only over nothing it overlaps, and the picture is the one drawn in order.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl_canvas.h"
#include "engine/base/ref_counted.h"
#include "engine/media/texture.h"
#include "engine/media/texture_pages.h"

namespace {

using eng::BlendMode;
using eng::SdlCanvas;

constexpr int kSide = 64;

eng::Ref<eng::Texture> solid(SDL_Color c, const char* label) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return eng::Ref<eng::Texture>(eng::Texture::fromSurface(s, label));
}

// One draw: an image (or plain white when null) over a square of the screen.
struct Draw {
    const eng::Texture* image;
    int x, y, side;
    BlendMode blend = BlendMode::Normal;
};

class Batching : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        eng::Texture::forgetUploadsTo(renderer_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
        images_.clear();
        eng::ReleaseQueue::drain();
    }
    const eng::Texture* image(SDL_Color c) {
        images_.push_back(solid(c, "solid"));
        return images_.back().get();
    }
    // Draws in order on black; the draw calls it took.
    int draw(const std::vector<Draw>& draws, SdlCanvas::Batching batching = SdlCanvas::Batching::Pages) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SdlCanvas canvas(renderer_, 1, kSide, batching);
        for (const Draw& d : draws) {
            const float x0 = float(d.x), x1 = float(d.x + d.side);
            const float y0 = float(kSide - d.y - d.side), y1 = float(kSide - d.y);  // world y is up
            const eng::Color4 white{255, 255, 255, 255};
            const eng::CanvasVertex corners[4] = {{{x0, y0}, {0, 1}, white},
                                                  {{x1, y0}, {1, 1}, white},
                                                  {{x0, y1}, {0, 0}, white},
                                                  {{x1, y1}, {1, 0}, white}};
            canvas.drawQuad(d.image, corners, d.blend);
        }
        canvas.flush();
        SDL_RenderPresent(renderer_);
        return canvas.drawCalls();
    }
    SDL_Color pixel(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch;
        SDL_Color c;
        SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], target_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    std::vector<SDL_Color> picture() const {
        std::vector<SDL_Color> all;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) all.push_back(pixel(x, y));
        return all;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<eng::Ref<eng::Texture>> images_;
};

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(Batching, ImagesOfDifferentFilesShareOneCallThroughTheirPage) {
    const eng::Texture* red = image({255, 0, 0, 255});
    const eng::Texture* green = image({0, 255, 0, 255});
    const eng::Texture* blue = image({0, 0, 255, 255});
    EXPECT_EQ(draw({{red, 0, 0, 10}, {green, 20, 0, 10}, {blue, 40, 0, 10}, {red, 0, 20, 10}}), 1);
    EXPECT_TRUE(same(pixel(25, 5), {0, 255, 0, 255}));
    EXPECT_TRUE(same(pixel(45, 5), {0, 0, 255, 255}));
    EXPECT_EQ(eng::TexturePages::of(renderer_).pageCount(), 1u);
}

// Each case draws image sprites (all on one page) and, between them, plain
// colour or additive sprites that cannot share their call. The picture must
// be the one drawn in order, one call for each batch kept apart.
TEST_F(Batching, ADrawJoinsAnEarlierBatchOnlyOverNothingItOverlaps) {
    const eng::Texture* red = image({255, 0, 0, 255});
    const eng::Texture* green = image({0, 255, 0, 255});
    const eng::Texture* blue = image({0, 0, 128, 255});
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        int calls;
    };
    const std::vector<Case> cases = {
        {"a sprite over a colour square over a sprite stays on top",
         {{red, 0, 0, 20}, {nullptr, 10, 10, 20}, {green, 20, 20, 20}},
         3},
        {"a sprite clear of the colour square goes back into the first batch",
         {{red, 0, 0, 20}, {nullptr, 10, 10, 20}, {green, 40, 40, 20}},
         2},
        {"an additive sprite between keeps a later overlapping sprite above it",
         {{red, 0, 0, 30}, {blue, 10, 10, 30, BlendMode::Additive}, {green, 20, 20, 30}},
         3},
        {"one overlap further back stops the jump as well as the nearest",
         {{red, 0, 0, 10}, {nullptr, 30, 30, 20}, {blue, 50, 0, 10, BlendMode::Additive}, {green, 35, 35, 10}},
         4},
        {"touching edges are no overlap", {{red, 0, 0, 20}, {nullptr, 20, 0, 20}, {green, 40, 0, 20}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        draw(c.draws, SdlCanvas::Batching::PerTexture);
        const std::vector<SDL_Color> inOrder = picture();
        EXPECT_EQ(draw(c.draws), c.calls);
        const std::vector<SDL_Color> batched = picture();
        for (size_t i = 0; i < inOrder.size(); ++i)
            if (!same(inOrder[i], batched[i])) {
                ADD_FAILURE() << "pixel " << i % kSide << "," << i / kSide
                              << " differs from the picture drawn in order";
                break;
            }
    }
}

}  // namespace
