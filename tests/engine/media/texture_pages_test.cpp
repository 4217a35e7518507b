// Uploads onto texture pages: the loading screen's images are packed
// together with little room to spare and their pixels freed, draws read the
// pages and no file again, a later screen's images go onto a page of their
// own that goes with them, a tall picture keeps a texture of its own, and a
// page that grows keeps its images as they are.

#include <filesystem>

#include "engine/backend/sdl_canvas.h"
#include "engine/media/texture_pages.h"
#include "tests/engine/media_fixture.h"

namespace {

class TexturePaging : public UploadTargetTest {
protected:
    eng::TexturePages& pages() { return eng::TexturePages::of(renderer); }
    // Draws each texture whole over a square of the 64 x 64 target, left to right.
    int draw(const std::vector<eng::Texture*>& textures, uint8_t opacity = 255) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        eng::SdlCanvas canvas(renderer, 1, 64);
        float x = 0;
        for (eng::Texture* t : textures) {
            const eng::Color4 white{255, 255, 255, opacity};
            const eng::CanvasVertex corners[4] = {{{x, 0}, {0, 1}, white},
                                                  {{x + 8, 0}, {1, 1}, white},
                                                  {{x, 8}, {0, 0}, white},
                                                  {{x + 8, 8}, {1, 0}, white}};
            canvas.drawQuad(t, corners, eng::BlendMode::Normal);
            x += 8;
        }
        canvas.flush();
        return canvas.drawCalls();
    }
    SDL_Color pixel(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(target->pixels) + y * target->pitch;
        SDL_Color c;
        SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], target->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

TEST_F(TexturePaging, PreloadedImagesArePackedTogetherAndDrawnInOneCallWithoutTheirFiles) {
    const std::vector<std::pair<int, int>> sizes = {{100, 40}, {30, 90}, {60, 60}, {120, 20}, {16, 16}, {50, 70}};
    std::vector<eng::Texture*> textures;
    long imagePixels = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string name = "sheet" + std::to_string(i) + ".png";
        writeSolidPng(name, sizes[i].first, sizes[i].second, {Uint8(40 * i), 200, Uint8(255 - 40 * i), 255});
        textures.push_back(eng::sharedTextures().preload(name));
        ASSERT_NE(textures.back(), nullptr);
        imagePixels += long(sizes[i].first + 2) * (sizes[i].second + 2);
    }
    EXPECT_EQ(eng::sharedTextures().uploadAll(), sizes.size());
    EXPECT_EQ(pages().pageCount(), 1u);
    EXPECT_LE(pages().pagePixels(), imagePixels * 3 / 2) << "the page is packed loosely";
    for (eng::Texture* t : textures) {
        EXPECT_TRUE(t->isUploadedTo(renderer)) << t->name();
        EXPECT_FALSE(t->holdsPixels()) << t->name() << " keeps its pixels on a page";
        ASSERT_NE(pages().find(t), nullptr) << t->name();
        EXPECT_EQ(t->uploadedTo(renderer), pages().find(t)->page->texture);
    }
    for (size_t i = 0; i < sizes.size(); ++i) std::filesystem::remove(root / ("sheet" + std::to_string(i) + ".png"));
    EXPECT_EQ(draw(textures), 1);
    for (size_t i = 0; i < sizes.size(); ++i) {
        const SDL_Color c = pixel(int(8 * i + 4), 60);
        EXPECT_EQ(c.r, 40 * i) << i;
        EXPECT_EQ(c.g, 200) << i;
        EXPECT_EQ(c.b, 255 - 40 * i) << i;
    }
    for (eng::Texture* t : textures) EXPECT_FALSE(t->holdsPixels()) << t->name() << " was decoded again to draw";
    EXPECT_TRUE(warnings.empty()) << warnings.listing();
}

TEST_F(TexturePaging, ALaterScreensImagesGoOntoAPageOfTheirOwnThatGoesWithThem) {
    writeSolidPng("kept.png", 20, 20, {1, 2, 3, 255});
    eng::sharedTextures().preload("kept.png");
    eng::sharedTextures().uploadAll();
    const long keptPages = pages().pagePixels();
    ASSERT_EQ(pages().pageCount(), 1u);

    writeSolidPng("later_a.png", 30, 30, {4, 5, 6, 255});
    writeSolidPng("later_b.png", 10, 40, {7, 8, 9, 255});
    writeSolidPng("backdrop.png", 64, eng::TexturePages::kTallestAlone, {10, 11, 12, 255});
    // a is still held when the screen is left; b and the backdrop are not.
    eng::Ref<eng::Texture> a(eng::sharedTextures().get("later_a.png"));
    {
        eng::Ref<eng::Texture> b(eng::sharedTextures().get("later_b.png"));
        eng::Ref<eng::Texture> backdrop(eng::sharedTextures().get("backdrop.png"));
        ASSERT_TRUE(a && b && backdrop);
        for (int i = 0; i < 2000 && eng::sharedTextures().anyDecoding(); ++i) SDL_Delay(1);
        EXPECT_EQ(draw({a.get(), b.get(), backdrop.get()}), 2) << "a and b share their page, the backdrop is apart";
        EXPECT_EQ(pages().pageCount(), 2u);
        EXPECT_NE(pages().find(a.get())->page, pages().find(eng::sharedTextures().get("kept.png"))->page);
        EXPECT_EQ(pages().find(a.get())->page, pages().find(b.get())->page);
        EXPECT_EQ(pages().find(backdrop.get()), nullptr) << "a tall picture alone keeps a texture of its own";
        EXPECT_NE(backdrop->uploadedTo(renderer), nullptr);
        for (eng::Texture* t : {a.get(), b.get(), backdrop.get()}) EXPECT_FALSE(t->holdsPixels()) << t->name();
    }
    eng::ReleaseQueue::drain();
    EXPECT_EQ(eng::sharedTextures().dropUnused(), 2u);
    eng::ReleaseQueue::drain();  // as at the end of a frame
    EXPECT_EQ(pages().pageCount(), 2u);

    // The next screen's images do not join the page a is left on.
    writeSolidPng("next.png", 12, 12, {13, 14, 15, 255});
    eng::Ref<eng::Texture> next(eng::sharedTextures().get("next.png"));
    for (int i = 0; i < 2000 && eng::sharedTextures().anyDecoding(); ++i) SDL_Delay(1);
    draw({next.get()});
    ASSERT_NE(pages().find(next.get()), nullptr);
    EXPECT_NE(pages().find(next.get())->page, pages().find(a.get())->page);
    EXPECT_EQ(pages().pageCount(), 3u);

    // Once a and next go too, only the preloaded page is left.
    a = nullptr;
    next = nullptr;
    eng::ReleaseQueue::drain();
    EXPECT_EQ(eng::sharedTextures().dropUnused(), 2u);
    eng::ReleaseQueue::drain();
    EXPECT_EQ(pages().pageCount(), 1u) << "a page stays after its images went";
    EXPECT_EQ(pages().pagePixels(), keptPages);
}

// The software renderer leaves a texture tinted by its last faded draw; a
// page growing for a new image must still copy its images as they are.
TEST_F(TexturePaging, APageGrowingAfterAFadedDrawKeepsItsImagesColours) {
    writeSolidPng("first.png", 20, 20, {200, 100, 50, 255});
    writeSolidPng("tall.png", 10, 60, {9, 9, 9, 255});
    eng::Ref<eng::Texture> first(eng::sharedTextures().get("first.png"));
    for (int i = 0; i < 2000 && eng::sharedTextures().anyDecoding(); ++i) SDL_Delay(1);
    draw({first.get()}, 120);
    ASSERT_NE(pages().find(first.get()), nullptr);
    const int heightBefore = pages().find(first.get())->page->height;

    eng::Ref<eng::Texture> tall(eng::sharedTextures().get("tall.png"));
    for (int i = 0; i < 2000 && eng::sharedTextures().anyDecoding(); ++i) SDL_Delay(1);
    draw({tall.get()});
    ASSERT_EQ(pages().find(tall.get())->page, pages().find(first.get())->page);
    EXPECT_GT(pages().find(first.get())->page->height, heightBefore) << "the page grew";

    draw({first.get()});
    const SDL_Color c = pixel(4, 60);
    EXPECT_EQ(c.r, 200);
    EXPECT_EQ(c.g, 100);
    EXPECT_EQ(c.b, 50);
}

}  // namespace
