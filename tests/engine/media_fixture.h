#pragma once
// A headless stage with a scratch folder as the resource root, which tests
// fill with small generated images, sheets and fonts. Warnings are collected.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/media/animation.h"
#include "engine/media/bitmap_font.h"
#include "engine/media/shared_files.h"
#include "engine/media/sprite_frame.h"
#include "engine/media/texture.h"
#include "tests/engine/stage_fixture.h"
#include "tests/support/captured_warnings.h"
#include "tests/support/scratch_folder.h"

class MediaTest : public StageTest {
protected:
    void SetUp() override {
        eng::setSharedResourceRoot(root.string());
        StageTest::SetUp();
    }
    void TearDown() override {
        StageTest::TearDown();
        eng::sharedSpriteFrames().clear();
        eng::sharedAnimations().clear();
        eng::sharedFonts().clear();
        eng::sharedTextures().clear();
        eng::ReleaseQueue::drain();
    }

    // An image whose pixel (x, y), y down, has the colour the function gives.
    void writePng(const std::string& name, int w, int h, const std::function<SDL_Color(int, int)>& pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                SDL_Color c = pixel(x, y);
                auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        std::filesystem::create_directories((root / name).parent_path());
        ASSERT_EQ(IMG_SavePNG(s, (root / name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    void writeSolidPng(const std::string& name, int w, int h, SDL_Color c) {
        writePng(name, w, h, [c](int, int) { return c; });
    }

    ScratchFolder root;
    CapturedWarnings warnings;
};

// A media test with a 64 x 64 software renderer that textures upload to,
// as a window's renderer would take them.
class UploadTargetTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        eng::sharedTextures().setUploadTarget(renderer);
    }
    void TearDown() override {
        eng::sharedTextures().setUploadTarget(nullptr);
        eng::sharedTextures().setDrawScale(1);
        MediaTest::TearDown();
        // Takes the renderer as its key, so it runs while that renderer still exists. The surface
        // goes last because the software renderer draws into it.
        eng::Texture::forgetUploadsTo(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }

    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Reads back a pixel of a PNG written by a screenshot, (x, y) y down.
inline SDL_Color pixelAt(const std::string& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    // A PNG may load in another layout, such as three bytes a pixel, so it is converted before
    // four bytes are read.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    SDL_Color c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(s);
    return c;
}
