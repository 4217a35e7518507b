// A sprite sheet, actions and touches, on the engine alone.
//
// A sheet of four frames (a star at four sizes) is painted in memory; its
// frames go into the sprite-frame cache and make a frame animation. A star
// sprite plays it forever, pulses, and glides to wherever the screen is
// touched. A program with art on disk would load its sheet instead:
//     eng::sharedSpriteFrames().addSheet("stars.plist");
//
//   example_sprite_sheet                 in a window (the mouse is the finger)
//   example_sprite_sheet --headless 240 [picture.png]
//       240 frames without a window, two taps; the last frame drawn into the picture

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/backend/desktop_runner.h"
#include "engine/backend/headless_runner.h"
#include "engine/input/event_dispatcher.h"
#include "engine/media/animation.h"
#include "engine/media/sprite_frame.h"
#include "engine/scene/color_layer.h"
#include "engine/scene/sprite.h"
#include "engine/stage/stage.h"

namespace act = eng::actions;

namespace {

constexpr eng::Size kScreen{480, 800};
constexpr int kCell = 64;  // one frame of the sheet, in pixels
constexpr int kFrames = 4;
constexpr int kGlideTag = 1;

// Four stars side by side, each a little larger than the last.
SDL_Surface* paintSheet() {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kCell * kFrames, kCell, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return nullptr;
    for (int frame = 0; frame < kFrames; ++frame) {
        const float radius = 14.0f + 5.0f * float(frame);
        for (int y = 0; y < kCell; ++y) {
            auto* row = static_cast<uint8_t*>(sheet->pixels) + y * sheet->pitch;
            for (int x = 0; x < kCell; ++x) {
                const float dx = float(x) - kCell / 2.0f + 0.5f, dy = float(y) - kCell / 2.0f + 0.5f;
                // A four-pointed star: a disc pinched along the diagonals.
                const float reach = radius * (0.55f + 0.45f * std::abs(std::cos(2 * std::atan2(dy, dx))));
                const bool inside = dx * dx + dy * dy <= reach * reach;
                uint8_t* px = row + (frame * kCell + x) * 4;
                px[0] = 255, px[1] = uint8_t(200 + 12 * frame), px[2] = 90, px[3] = inside ? 255 : 0;
            }
        }
    }
    return sheet;
}

// The sheet's frames into the frame cache, and an animation over them.
void loadStarFrames() {
    eng::Texture* sheet = eng::Texture::fromSurface(paintSheet(), "star sheet");
    std::vector<eng::Ref<eng::SpriteFrame>> frames;
    for (int i = 0; i < kFrames; ++i) {
        const eng::Rect cell{float(i * kCell), 0, kCell, kCell};  // in the texture, y down
        eng::SpriteFrame* frame = eng::SpriteFrame::create(sheet, cell, false, {}, {kCell, kCell});
        eng::sharedSpriteFrames().addFrame("star" + std::to_string(i), frame);
        frames.push_back(frame);
    }
    eng::sharedAnimations().add("twinkle", eng::Animation::create(frames, 0.12f, 1));
}

class SpriteSheetExample : public eng::AppHooks {
public:
    void launched() override {
        eng::Stage& stage = eng::sharedStage();
        stage.openView("Sprite sheet");
        stage.setDesignResolution(kScreen);
        loadStarFrames();

        // A colour layer's colour tints its children, so the sky is a sibling
        // behind the layer that holds the star.
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::ColorLayer::create({16, 20, 48, 255}));
        eng::Layer* sky = eng::Layer::create();
        scene->addChild(sky);

        star_ = eng::Sprite::fromFrameName("star0");
        star_->setPosition(kScreen.width / 2, kScreen.height / 2);
        sky->addChild(star_);
        // Actions run side by side: the frames loop while the star pulses.
        star_->runAction(act::forever(act::playFrames(eng::sharedAnimations().animation("twinkle"))));
        star_->runAction(act::forever(act::sequence({act::scaleTo(0.4f, 1.25f), act::scaleTo(0.4f, 1.0f)})));

        // A touch anywhere sends the star there; a new touch cuts the glide short.
        eng::TouchListener* touch = eng::TouchListener::create();
        touch->onBegan = [this](const eng::Touch& t, eng::InputEvent&) {
            star_->stopActionByTag(kGlideTag);
            eng::Action* glide = act::ease(act::moveTo(0.5f, t.location), eng::Easing::BackOut);
            glide->setTag(kGlideTag);
            star_->runAction(glide);
            ++taps_;
            return true;
        };
        eng::sharedInput().addTouchListener(touch, sky);

        stage.runScene(scene);
    }
    void enteredBackground() override { eng::sharedStage().stopLoop(); }
    void enteredForeground() override { eng::sharedStage().startLoop(); }

    eng::Vec2 starPosition() const { return star_->position(); }
    int taps() const { return taps_; }

private:
    eng::Sprite* star_ = nullptr;  // the scene holds it
    int taps_ = 0;
};

// Frames without a window, as tests run the engine: two taps, each given
// half of the frames to settle, then the last frame drawn offscreen (into a
// PNG file when one is named).
int runHeadless(SpriteSheetExample& example, long frames, const char* picture) {
    eng::HeadlessRunner runner(kScreen);
    runner.launch(example);
    for (eng::Vec2 at : {eng::Vec2{100, 650}, eng::Vec2{380, 200}}) {
        runner.touchDown(at);
        runner.touchUp(at);
        runner.stepFrames(frames / 2);
    }
    const bool drawn = picture ? runner.saveScreenshot(picture) : runner.renderOffscreen();
    const eng::Vec2 p = example.starPosition();
    std::printf("sprite sheet: %d taps, star at (%.0f, %.0f), %s\n", example.taps(), p.x, p.y,
                drawn ? "drawn" : "not drawn");
    return drawn ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    SpriteSheetExample example;
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--headless") == 0)
        return runHeadless(example, std::atol(argv[2]), argc == 4 ? argv[3] : nullptr);
    eng::DesktopConfig window;
    window.screen = kScreen;
    window.screenshotPrefix = "sprite-sheet";
    return eng::runDesktop(example, window);
}
