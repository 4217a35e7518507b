// With a renderer to upload to, textures are decoded on worker threads as
// they load and uploaded on the main thread; the pixels go once the renderer
// has them, a draw does not go back to the file, textures nothing holds go
// when asked, and pictures drawn smaller are uploaded smaller.

#include <filesystem>

#include "engine/media/texture_pages.h"
#include "engine/scene/sprite.h"
#include "engine/stage/frame_record.h"
#include "tests/engine/media_fixture.h"

namespace {

class TextureUpload : public UploadTargetTest {
protected:
    // The width of the pixels uploaded: their area on a texture page, or
    // their texture of their own.
    int uploadedWidth(const eng::Texture* t) const {
        if (const eng::TexturePages::Place* place = eng::TexturePages::of(renderer).find(t)) return place->area.w;
        int w = 0;
        SDL_QueryTexture(t->uploadedTo(renderer), nullptr, nullptr, &w, nullptr);
        return w;
    }
};

TEST_F(TextureUpload, UploadAllLeavesNoPixelsAndADrawDoesNotReadTheFileAgain) {
    writeSolidPng("a.png", 8, 4, {255, 0, 0, 255});
    writeSolidPng("b.png", 6, 6, {0, 255, 0, 255});
    eng::Texture* a = eng::sharedTextures().preload("a.png");
    eng::Texture* b = eng::sharedTextures().get("b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(eng::sharedTextures().uploadAll(), 2u);
    for (eng::Texture* t : {a, b}) {
        EXPECT_TRUE(t->isUploadedTo(renderer)) << t->name();
        EXPECT_FALSE(t->holdsPixels()) << t->name() << " keeps its pixels after the upload";
        EXPECT_FALSE(t->isDecoding());
    }
    EXPECT_EQ(eng::sharedTextures().uploadAll(), 0u) << "nothing is uploaded twice";
    // With the files gone, a draw can only use what was uploaded.
    SDL_Texture* upload = a->uploadedTo(renderer);
    std::filesystem::remove(root / "a.png");
    std::filesystem::remove(root / "b.png");
    EXPECT_EQ(a->uploadedTo(renderer), upload);
    EXPECT_NE(b->uploadedTo(renderer), nullptr);
    EXPECT_FALSE(a->holdsPixels());
    EXPECT_TRUE(warnings.empty()) << warnings.listing();
}

TEST_F(TextureUpload, ALoadedTextureIsDecodedAheadAndDrawnOnceReady) {
    writeSolidPng("late.png", 16, 16, {0, 0, 255, 255});
    eng::Texture* t = eng::sharedTextures().get("late.png");
    ASSERT_NE(t, nullptr);
    // The worker runs without being asked; a draw does not wait for it.
    SDL_Texture* upload = nullptr;
    for (int i = 0; i < 2000 && !upload; ++i) {
        upload = t->uploadedTo(renderer);
        if (!upload) SDL_Delay(1);
    }
    ASSERT_NE(upload, nullptr);
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_FALSE(eng::sharedTextures().anyDecoding());
}

// A still screen whose picture arrives late must be drawn again when it does:
// the frame record tells a texture still decoding from one that is ready.
TEST_F(TextureUpload, ARecordOfATextureStillDecodingDiffersFromOneOfItReady) {
    // Large enough that decoding outlasts the first record by far.
    writeSolidPng("big.png", 4096, 4096, {0, 0, 255, 255});
    eng::Texture* t = eng::sharedTextures().get("big.png");
    ASSERT_NE(t, nullptr);
    const eng::CanvasVertex corners[3] = {{{0, 0}, {0, 0}, {255, 255, 255, 255}},
                                          {{8, 0}, {1, 0}, {255, 255, 255, 255}},
                                          {{0, 8}, {0, 1}, {255, 255, 255, 255}}};
    const auto record = [&](eng::FrameRecord& r) {
        r.begin(1, 64);
        r.drawTriangles(t, corners, 3, eng::BlendMode::Normal);
    };
    eng::FrameRecord decoding, ready, readyAgain;
    record(decoding);
    ASSERT_TRUE(t->isDecoding());
    for (int i = 0; i < 20000 && t->isDecoding(); ++i) SDL_Delay(1);
    record(ready);
    record(readyAgain);
    EXPECT_FALSE(decoding == ready) << "the picture arrived: the frame must be drawn again";
    EXPECT_TRUE(ready == readyAgain);
    decoding.clear();
    ready.clear();
    readyAgain.clear();
}

TEST_F(TextureUpload, TexturesNothingHoldsGoUnlessPreloaded) {
    writeSolidPng("kept.png", 4, 4, {1, 2, 3, 255});
    writeSolidPng("held.png", 4, 4, {1, 2, 3, 255});
    writeSolidPng("loose.png", 4, 4, {1, 2, 3, 255});
    eng::sharedTextures().preload("kept.png");
    eng::Ref<eng::Sprite> sprite(eng::Sprite::fromFile("held.png"));
    eng::sharedTextures().get("loose.png");
    eng::sharedTextures().uploadAll();
    EXPECT_EQ(eng::sharedTextures().dropUnused(), 1u) << "only loose.png goes";
    EXPECT_EQ(eng::sharedTextures().dropUnused(), 0u);
    sprite = nullptr;
    eng::ReleaseQueue::drain();
    EXPECT_EQ(eng::sharedTextures().dropUnused(), 1u) << "held.png goes once its sprite has";

    // Headless, with nothing to upload to, every texture stays.
    eng::sharedTextures().setUploadTarget(nullptr);
    eng::sharedTextures().get("loose.png");
    EXPECT_EQ(eng::sharedTextures().dropUnused(), 0u);
}

TEST_F(TextureUpload, APictureDrawnSmallerIsUploadedAtTheSizeItIsDrawn) {
    writeSolidPng("full.png", 40, 20, {9, 9, 9, 255});
    writeSolidPng("half.png", 40, 20, {9, 9, 9, 255});
    eng::Texture* full = eng::sharedTextures().get("full.png");
    eng::sharedTextures().setDrawScale(0.5f);
    eng::Texture* half = eng::sharedTextures().get("half.png");
    eng::sharedTextures().uploadAll();
    EXPECT_EQ(uploadedWidth(full), 40) << "decoded before the scale was set";
    EXPECT_EQ(uploadedWidth(half), 20);
    EXPECT_EQ(half->size(), eng::Size(40, 20)) << "frames and texture coordinates keep the file's size";
}

}  // namespace
