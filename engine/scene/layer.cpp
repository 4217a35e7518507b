#include "engine/scene/layer.h"

#include "engine/physics/physics_world.h"
#include "engine/stage/stage.h"

namespace eng {

Layer* Layer::create() { return new Layer(); }

Layer::Layer() {
    setIgnoresAnchorForPosition(true);
    setAnchor({0.5f, 0.5f});
    setContentSize(Stage::shared().winSize());
}

Scene::Scene() = default;

// The world goes first: its bodies leave it before the children do.
Scene::~Scene() = default;

Scene* Scene::create() { return new Scene(); }

Scene* Scene::createWithPhysics(Vec2 gravity) {
    Scene* scene = new Scene();
    scene->world_ = std::make_unique<PhysicsWorld>(gravity);
    return scene;
}

}  // namespace eng
