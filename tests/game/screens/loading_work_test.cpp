// The loading screen does the work a window would otherwise do on the first
// frames after it: the images it preloads are decoded and uploaded before
// the title shows, their pixels freed, and the first draw finds them ready.
// The music is streamed when it plays, never decoded whole as an effect.

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/audio/shared_audio.h"
#include "engine/backend/sdl_canvas.h"
#include "engine/media/texture.h"
#include "engine/stage/frame_drawer.h"
#include "engine/stage/stage.h"
#include "tests/game/screens/screen_driver.h"

namespace {

const std::vector<std::string> kPreloadedImages = {
    "res/planet_0.png",
    "res/planet_3.png",
    "res/planet_6.png",
    "animations/Bubbles.png",
    "animations/newlightining.png",
    "animations/glare-reveal.png",
    "Panel/Panels.png",
};

class LoadingWork : public ScreenDriver {
protected:
    void SetUp() override {
        ScreenDriver::SetUp();
        target = SDL_CreateRGBSurfaceWithFormat(0, 384, 683, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        eng::sharedTextures().setUploadTarget(renderer);
    }
    void TearDown() override {
        runner_.reset();
        eng::sharedTextures().setUploadTarget(nullptr);
        eng::Texture::forgetUploadsTo(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        ScreenDriver::TearDown();
    }
    void draw() {
        eng::SdlCanvas canvas(renderer, eng::sharedStage().contentScale(), eng::sharedStage().visibleSize().height);
        eng::drawStage(canvas);
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(LoadingWork, PreloadedImagesAreUploadedBeforeTheTitleWithNoPixelsLeft) {
    launch();
    std::vector<SDL_Texture*> uploads;
    for (const std::string& name : kPreloadedImages) {
        eng::Texture* t = eng::sharedTextures().get(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->isUploadedTo(renderer)) << name << " is left to its first draw";
        EXPECT_FALSE(t->holdsPixels()) << name << " keeps its decoded pixels";
        uploads.push_back(t->uploadedTo(renderer));
    }
    // The title and the planet page draw from those uploads, decoding none again.
    draw();
    tap(buttonShowing("mainplay.png"));
    waitFor("planetMap");
    draw();
    for (size_t i = 0; i < kPreloadedImages.size(); ++i) {
        eng::Texture* t = eng::sharedTextures().get(kPreloadedImages[i]);
        EXPECT_EQ(t->uploadedTo(renderer), uploads[i]) << kPreloadedImages[i];
        EXPECT_FALSE(t->holdsPixels()) << kPreloadedImages[i];
    }
}

TEST_F(LoadingWork, TheMusicIsPreloadedOnlyAsMusicAndTheEffectsAsEffects) {
    launch();
    auto* audio = dynamic_cast<eng::RecordingAudio*>(&eng::sharedAudio());
    ASSERT_NE(audio, nullptr);
    const std::vector<std::string>& effects = audio->preloadedEffects();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "GameSounds/bgmusic.ogg"), 0)
        << "the 32-second music would be decoded whole";
    EXPECT_EQ(effects.size(), 16u);
    EXPECT_EQ(effects.front(), "GameSounds/hitsimplebubble.ogg");
    EXPECT_EQ(effects.back(), "GameSounds/specialobject.ogg");
    EXPECT_EQ(audio->preloadedMusic(), std::vector<std::string>{"GameSounds/bgmusic.ogg"});
}

}  // namespace
