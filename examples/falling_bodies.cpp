// Bodies falling in a physics scene, with contact callbacks, on the engine
// alone.
//
// A timer drops a box every 0.4 s (a touch drops one where it lands); boxes
// pile up on a floor. The floor hears each box that first lands on it: the
// box flashes, then fades and takes itself out. Callbacks run inside the
// physics step, where taking nodes out is safe: the world applies it right
// after the step, and the node itself goes at the end of the frame.
//
//   example_falling_bodies                 in a window (the mouse is the finger)
//   example_falling_bodies --headless 300 [picture.png]
//       300 frames without a window, one tap; the last frame drawn into the picture

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/action/actions.h"
#include "engine/backend/desktop_runner.h"
#include "engine/backend/headless_runner.h"
#include "engine/input/event_dispatcher.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/color_layer.h"
#include "engine/stage/stage.h"

namespace act = eng::actions;

namespace {

constexpr eng::Size kScreen{480, 800};
constexpr float kFloorY = 80;
// Contact masks: boxes test against the floor, so the pair is reported.
constexpr uint32_t kFloorCategory = 1u << 0;
constexpr uint32_t kBoxCategory = 1u << 1;
constexpr int kLandedTag = 1;  // a box that has landed once: later touches are not news

class FallingBodiesExample : public eng::AppHooks {
public:
    void launched() override {
        eng::Stage& stage = eng::sharedStage();
        stage.openView("Falling bodies");
        stage.setDesignResolution(kScreen);

        // The scene owns a physics world; the stage steps it every frame.
        eng::Scene* scene = eng::PhysicsScene::create({0, -600});
        world_ = eng::physicsWorldOf(scene);
        // A colour layer's colour tints its children: the backdrop goes behind.
        scene->addChild(eng::ColorLayer::create({24, 28, 36, 255}));
        layer_ = eng::Layer::create();
        scene->addChild(layer_);
        addFloor();

        // Heard only while the layer is on the running stage.
        eng::ContactCallbacks floorContacts;
        floorContacts.onBegin = [this](const eng::BodyContact& c) {
            eng::Node* box = c.bodyA->categoryMask() == kBoxCategory ? c.nodeA : c.nodeB;
            if (box && box->tag() != kLandedTag) land(box);
            return true;
        };
        world_->addContactListener(layer_, floorContacts);

        layer_->callEvery([this](float) { dropBox(120 + 120 * float(dropped_ % 3) + 20 * float(dropped_ % 2)); }, 0.4f,
                          "drop");
        eng::TouchListener* touch = eng::TouchListener::create();
        touch->onBegan = [this](const eng::Touch& t, eng::InputEvent&) {
            dropBox(t.location.x, t.location.y);
            return true;
        };
        eng::sharedInput().addTouchListener(touch, layer_);

        stage.runScene(scene);
    }
    void enteredBackground() override { eng::sharedStage().stopLoop(); }
    void enteredForeground() override { eng::sharedStage().startLoop(); }

    int dropped() const { return dropped_; }
    int landed() const { return landed_; }
    size_t bodiesInWorld() const { return world_->bodyCount(); }

private:
    // A static edge across the screen, and a strip to show it.
    void addFloor() {
        eng::PhysicsBody* body = eng::PhysicsBody::createStatic();
        body->addEdge({20, kFloorY}, {kScreen.width - 20, kFloorY}, 2);
        body->setCategoryMask(kFloorCategory);
        eng::Node* floor = eng::Node::create();
        floor->setPhysicsBody(body);
        layer_->addChild(floor);

        eng::ColorLayer* strip = eng::ColorLayer::create({120, 130, 150, 255});
        strip->setContentSize({kScreen.width - 40, 6});
        strip->setPosition(20, kFloorY - 6);
        layer_->addChild(strip);
    }

    // A node carries the body; its child layer shows the box centred on it,
    // and turns with it.
    void dropBox(float x, float y = kScreen.height - 40) {
        const float side = 28 + 8 * float(dropped_ % 3);
        eng::Node* box = eng::Node::create();
        box->setPosition(x, y);
        eng::ColorLayer* look = eng::ColorLayer::create({90, 170, 230, 255});
        look->setContentSize({side, side});
        look->setPosition(-side / 2, -side / 2);
        box->addChild(look);

        eng::PhysicsBody* body = eng::PhysicsBody::createDynamic();
        const float h = side / 2;
        body->addPolygon({{-h, -h}, {h, -h}, {h, h}, {-h, h}});
        body->setCategoryMask(kBoxCategory);
        body->setContactTestMask(kFloorCategory);
        body->setAngularVelocity(float(dropped_ % 5) * 30 - 60);
        box->setPhysicsBody(body);
        layer_->addChild(box);
        ++dropped_;
    }

    // Flashes the box, then fades it out and takes it away (with its body).
    void land(eng::Node* box) {
        box->setTag(kLandedTag);
        ++landed_;
        box->runAction(act::sequence({act::tintTo(0.1f, {255, 120, 90}), act::tintTo(0.3f, eng::Color3::white()),
                                      act::wait(1.5f), act::fadeOut(0.5f), act::removeSelf()}));
    }

    eng::PhysicsWorld* world_ = nullptr;  // the scene owns it
    eng::Layer* layer_ = nullptr;         // the scene holds it
    int dropped_ = 0;
    int landed_ = 0;
};

// Frames without a window, as tests run the engine: a tap in the middle,
// the frames, then the last frame drawn offscreen (into a PNG file when one
// is named).
int runHeadless(FallingBodiesExample& example, long frames, const char* picture) {
    eng::HeadlessRunner runner(kScreen);
    runner.launch(example);
    runner.touchDown({240, 600});
    runner.touchUp({240, 600});
    runner.stepFrames(frames);
    const bool drawn = picture ? runner.saveScreenshot(picture) : runner.renderOffscreen();
    std::printf("falling bodies: %d dropped, %d landed, %zu bodies in the world, %s\n", example.dropped(),
                example.landed(), example.bodiesInWorld(), drawn ? "drawn" : "not drawn");
    return drawn ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    FallingBodiesExample example;
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--headless") == 0)
        return runHeadless(example, std::atol(argv[2]), argc == 4 ? argv[3] : nullptr);
    eng::DesktopConfig window;
    window.screen = kScreen;
    window.screenshotPrefix = "falling-bodies";
    return eng::runDesktop(example, window);
}
