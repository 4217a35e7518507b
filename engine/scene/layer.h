#pragma once
// Layers and scenes: full-screen containers. Their bottom-left corner sits at
// their position (the anchor only sets the pivot for turning and scaling) and
// their content size is the stage's window size.

#include <memory>

#include "engine/scene/node.h"

namespace eng {

class PhysicsWorld;

class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
};

// The root of what the stage shows.
class Scene : public Layer {
public:
    static Scene* create();
    // A scene with its own physics world, stepped every frame.
    static Scene* createWithPhysics(Vec2 gravity);

    // Null for scenes made without physics.
    PhysicsWorld* physicsWorld() const { return world_.get(); }

protected:
    Scene();
    ~Scene() override;

private:
    std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace eng
