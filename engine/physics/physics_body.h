#pragma once
// Rigid bodies of the physics world. A body is static (walls: it moves only
// when code moves it) or dynamic (gravity, impulses and contacts move it).
// A node carries it: the body sits at the node's anchor point and the node
// follows a dynamic body after every step.
//
// Shapes are given in the body's own space, in world units: the origin is
// the body's position, x and y turn with the body and the node's scale does
// not apply. Angles are in degrees, clockwise, as nodes turn.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_counted.h"
#include "engine/physics/contact.h"

struct cpBody;
struct cpShape;

namespace eng {

class Node;
class PhysicsWorld;

struct ShapeMaterial {
    float density = 0.1f;      // mass per square unit
    float restitution = 0.5f;  // bounce: 0 stops dead, 1 keeps all speed
    float friction = 0.5f;
};

enum class ShapeKind { Circle, Edge, Polygon };

// One outline of a body. The body owns its shapes.
class BodyShape {
public:
    ~BodyShape();
    BodyShape(const BodyShape&) = delete;
    BodyShape& operator=(const BodyShape&) = delete;

    ShapeKind kind() const { return kind_; }
    PhysicsBody* body() const { return body_; }
    const ShapeMaterial& material() const { return material_; }
    // Density times area. It counts only on dynamic bodies.
    float mass() const { return static_cast<float>(mass_); }

private:
    friend class PhysicsBody;
    friend class PhysicsWorld;
    BodyShape(PhysicsBody* body, cpShape* shape, ShapeKind kind, const ShapeMaterial& material);
    // Mass from density and area, centroid and moment about the body origin.
    void takeMassFrom(double area, double centroidX, double centroidY, double momentPerMass);

    PhysicsBody* body_;
    cpShape* shape_;
    ShapeKind kind_;
    ShapeMaterial material_;
    double mass_ = 0;
    double centroidX_ = 0, centroidY_ = 0;
    double momentAtOrigin_ = 0;
};

class PhysicsBody : public RefCounted {
public:
    static PhysicsBody* createDynamic();
    static PhysicsBody* createStatic();

    // --- Shapes -----------------------------------------------------------------
    // Each shape adds its mass and moment to a dynamic body.
    BodyShape* addCircle(float radius, Vec2 centre = {}, const ShapeMaterial& material = {});
    // A segment from a to b, borderWidth thick, with rounded ends.
    BodyShape* addEdge(Vec2 a, Vec2 b, float borderWidth = 1, const ShapeMaterial& material = {});
    // The convex hull of the vertices (at least three), its outline grown by
    // radius.
    BodyShape* addPolygon(const std::vector<Vec2>& vertices, float radius = 0, const ShapeMaterial& material = {});
    size_t shapeCount() const { return shapes_.size(); }
    BodyShape* shape(size_t index) const { return shapes_.at(index).get(); }

    // --- Mass -------------------------------------------------------------------
    // Turns a body static or dynamic before it joins a world.
    void setDynamic(bool dynamic);
    // The shapes' total. A dynamic body without mass-bearing shapes weighs 1
    // and does not turn under impulses; a static body has infinite mass.
    float mass() const;
    // About the centre of gravity.
    float moment() const;
    // In the body's own space: the mass-weighted centre of its shapes.
    Vec2 centreOfGravity() const;

    // --- Motion -----------------------------------------------------------------
    Vec2 position() const;
    void setPosition(Vec2 world);
    float rotation() const;
    void setRotation(float degrees);
    Vec2 velocity() const;
    void setVelocity(Vec2 unitsPerSecond);
    // Degrees per second, clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Dynamic bodies only: at the centre of gravity, so it changes the
    // velocity by impulse / mass and sets nothing spinning.
    void applyImpulse(Vec2 impulse);
    // Off: the body ignores the world's gravity.
    void setAffectedByGravity(bool affected);

    // --- Identity and state -------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // A disabled body takes no part in the simulation (no motion, no
    // contacts) but stays on its node and in its world.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    Node* node() const { return node_; }
    PhysicsWorld* world() const { return world_; }

    // --- Masks (see contact.h) ----------------------------------------------------
    const ContactMasks& masks() const { return masks_; }
    uint32_t categoryMask() const { return masks_.category; }
    void setCategoryMask(uint32_t mask) { masks_.category = mask; }
    uint32_t collisionMask() const { return masks_.collision; }
    void setCollisionMask(uint32_t mask) { masks_.collision = mask; }
    uint32_t contactTestMask() const { return masks_.contactTest; }
    void setContactTestMask(uint32_t mask) { masks_.contactTest = mask; }

private:
    friend class Node;
    friend class PhysicsWorld;
    friend class BodyWatcher;
    explicit PhysicsBody(bool dynamic);
    ~PhysicsBody() override;

    BodyShape* keep(std::unique_ptr<BodyShape> shape);
    void updateMass();
    // True while the body is simulated in that world.
    bool takesPartIn(const PhysicsWorld* world) const { return world_ == world && enabled_; }

    cpBody* body_;
    bool dynamic_;
    std::vector<std::unique_ptr<BodyShape>> shapes_;
    std::string name_;
    ContactMasks masks_;
    bool enabled_ = true;
    bool gravity_ = true;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;

    // Where the node's anchor was (world space) and how it was turned
    // (radians, counter-clockwise) when the body last matched it; a
    // difference means code moved the node.
    bool placementKnown_ = false;
    Vec2 syncedPosition_;
    float syncedAngle_ = 0;
};

}  // namespace eng
