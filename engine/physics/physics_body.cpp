#include "engine/physics/physics_body.h"

#include <chipmunk/chipmunk.h>

#include <cassert>
#include <cmath>

#include "engine/physics/physics_world.h"

namespace eng {
namespace {

// Dynamic bodies need a positive mass; this one stands in until shapes give
// them their own.
constexpr double kMasslessBodyMass = 1;

cpVect toCp(Vec2 v) { return cpv(v.x, v.y); }
Vec2 fromCp(cpVect v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

// Chipmunk turns counter-clockwise in radians; nodes clockwise in degrees.
double radiansFromDegrees(float clockwiseDegrees) { return -clockwiseDegrees * static_cast<double>(kDegreesToRadians); }
float degreesFromRadians(double counterClockwise) {
    return static_cast<float>(-counterClockwise / static_cast<double>(kDegreesToRadians));
}

void updateVelocityWithoutGravity(cpBody* body, cpVect, cpFloat damping, cpFloat dt) {
    cpBodyUpdateVelocity(body, cpvzero, damping, dt);
}

}  // namespace

// --- BodyShape ----------------------------------------------------------------

BodyShape::BodyShape(PhysicsBody* body, cpShape* shape, ShapeKind kind, const ShapeMaterial& material)
    : body_(body), shape_(shape), kind_(kind), material_(material) {
    cpShapeSetUserData(shape_, this);
    cpShapeSetElasticity(shape_, material.restitution);
    cpShapeSetFriction(shape_, material.friction);
}

BodyShape::~BodyShape() { cpShapeFree(shape_); }

void BodyShape::takeMassFrom(double area, double centroidX, double centroidY, double momentPerMass) {
    // The mass stays with us, not with Chipmunk's shape: Chipmunk would
    // recompute the body's mass as shapes enter and leave the space, and a
    // disabled body (all shapes out) would weigh nothing.
    // A flat outline has no area and no centroid: it adds no mass rather
    // than a centre of gravity that is not a number.
    if (!(area > 0) || !std::isfinite(centroidX) || !std::isfinite(centroidY) || !std::isfinite(momentPerMass)) {
        mass_ = 0;
        centroidX_ = centroidY_ = momentAtOrigin_ = 0;
        return;
    }
    mass_ = static_cast<double>(material_.density) * area;
    centroidX_ = centroidX;
    centroidY_ = centroidY;
    momentAtOrigin_ = mass_ * momentPerMass;
}

// --- PhysicsBody --------------------------------------------------------------

PhysicsBody* PhysicsBody::createDynamic() { return new PhysicsBody(true); }
PhysicsBody* PhysicsBody::createStatic() { return new PhysicsBody(false); }

PhysicsBody::PhysicsBody(bool dynamic)
    : body_(dynamic ? cpBodyNew(kMasslessBodyMass, INFINITY) : cpBodyNewStatic()), dynamic_(dynamic) {
    cpBodySetUserData(body_, this);
}

PhysicsBody::~PhysicsBody() {
    assert(!world_ && "a world keeps its bodies alive");
    shapes_.clear();
    cpBodyFree(body_);
}

BodyShape* PhysicsBody::addCircle(float radius, Vec2 centre, const ShapeMaterial& material) {
    assert(radius > 0);
    auto shape = std::unique_ptr<BodyShape>(
        new BodyShape(this, cpCircleShapeNew(body_, radius, toCp(centre)), ShapeKind::Circle, material));
    // Moments from Chipmunk's helpers are about the body origin; dividing by
    // a unit mass gives the per-mass factor.
    shape->takeMassFrom(cpAreaForCircle(0, radius), centre.x, centre.y, cpMomentForCircle(1, 0, radius, toCp(centre)));
    return keep(std::move(shape));
}

BodyShape* PhysicsBody::addEdge(Vec2 a, Vec2 b, float borderWidth, const ShapeMaterial& material) {
    assert(borderWidth >= 0);
    const double radius = borderWidth / 2.0;
    auto shape = std::unique_ptr<BodyShape>(
        new BodyShape(this, cpSegmentShapeNew(body_, toCp(a), toCp(b), radius), ShapeKind::Edge, material));
    const Vec2 middle = (a + b) / 2;
    shape->takeMassFrom(cpAreaForSegment(toCp(a), toCp(b), radius), middle.x, middle.y,
                        cpMomentForSegment(1, toCp(a), toCp(b), radius));
    return keep(std::move(shape));
}

BodyShape* PhysicsBody::addPolygon(const std::vector<Vec2>& vertices, float radius, const ShapeMaterial& material) {
    assert(vertices.size() >= 3 && "a polygon needs three vertices");
    assert(radius >= 0);
    std::vector<cpVect> given;
    given.reserve(vertices.size());
    for (Vec2 v : vertices) given.push_back(toCp(v));
    cpShape* poly = cpPolyShapeNew(body_, static_cast<int>(given.size()), given.data(), cpTransformIdentity, radius);
    auto shape = std::unique_ptr<BodyShape>(new BodyShape(this, poly, ShapeKind::Polygon, material));
    // Measure the hull Chipmunk kept (counter-clockwise), not the input: the
    // area formula is signed and the input may wind either way.
    std::vector<cpVect> hull(static_cast<size_t>(cpPolyShapeGetCount(poly)));
    for (size_t i = 0; i < hull.size(); ++i) hull[i] = cpPolyShapeGetVert(poly, static_cast<int>(i));
    const int count = static_cast<int>(hull.size());
    const cpVect centroid = cpCentroidForPoly(count, hull.data());
    shape->takeMassFrom(cpAreaForPoly(count, hull.data(), radius), centroid.x, centroid.y,
                        cpMomentForPoly(1, count, hull.data(), cpvzero, radius));
    return keep(std::move(shape));
}

BodyShape* PhysicsBody::keep(std::unique_ptr<BodyShape> shape) {
    BodyShape* added = shape.get();
    shapes_.push_back(std::move(shape));
    updateMass();
    if (world_) world_->refresh(this);
    return added;
}

void PhysicsBody::setDynamic(bool dynamic) {
    assert(!world_ && "change a body's type before it joins a world");
    if (dynamic == dynamic_) return;
    dynamic_ = dynamic;
    cpBodySetType(body_, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    updateMass();
}

void PhysicsBody::updateMass() {
    if (!dynamic_) return;
    double mass = 0, weightedX = 0, weightedY = 0, momentAtOrigin = 0;
    for (const auto& s : shapes_) {
        mass += s->mass_;
        weightedX += s->mass_ * s->centroidX_;
        weightedY += s->mass_ * s->centroidY_;
        momentAtOrigin += s->momentAtOrigin_;
    }
    // Setting the centre of gravity moves the body's origin in Chipmunk;
    // put it back where it was.
    const cpVect origin = cpBodyGetPosition(body_);
    if (mass > 0) {
        const cpVect centre = cpv(weightedX / mass, weightedY / mass);
        const double moment = momentAtOrigin - mass * cpvlengthsq(centre);  // parallel axes
        cpBodySetMass(body_, mass);
        cpBodySetMoment(body_, moment > 0 ? moment : INFINITY);
        cpBodySetCenterOfGravity(body_, centre);
    } else {
        cpBodySetMass(body_, kMasslessBodyMass);
        cpBodySetMoment(body_, INFINITY);
        cpBodySetCenterOfGravity(body_, cpvzero);
    }
    cpBodySetPosition(body_, origin);
}

float PhysicsBody::mass() const { return dynamic_ ? static_cast<float>(cpBodyGetMass(body_)) : INFINITY; }
float PhysicsBody::moment() const { return dynamic_ ? static_cast<float>(cpBodyGetMoment(body_)) : INFINITY; }
Vec2 PhysicsBody::centreOfGravity() const { return fromCp(cpBodyGetCenterOfGravity(body_)); }

// --- Motion -------------------------------------------------------------------

Vec2 PhysicsBody::position() const { return fromCp(cpBodyGetPosition(body_)); }

void PhysicsBody::setPosition(Vec2 world) {
    cpBodySetPosition(body_, toCp(world));
    // Static shapes sit in an index that must be told of the move.
    if (!dynamic_ && world_) world_->refresh(this);
}

float PhysicsBody::rotation() const { return degreesFromRadians(cpBodyGetAngle(body_)); }

void PhysicsBody::setRotation(float degrees) {
    cpBodySetAngle(body_, radiansFromDegrees(degrees));
    if (!dynamic_ && world_) world_->refresh(this);
}

Vec2 PhysicsBody::velocity() const { return fromCp(cpBodyGetVelocity(body_)); }

void PhysicsBody::setVelocity(Vec2 unitsPerSecond) {
    assert(dynamic_ && "static bodies do not move");
    cpBodySetVelocity(body_, toCp(unitsPerSecond));
}

float PhysicsBody::angularVelocity() const { return degreesFromRadians(cpBodyGetAngularVelocity(body_)); }

void PhysicsBody::setAngularVelocity(float degreesPerSecond) {
    assert(dynamic_ && "static bodies do not turn");
    cpBodySetAngularVelocity(body_, radiansFromDegrees(degreesPerSecond));
}

void PhysicsBody::applyImpulse(Vec2 impulse) {
    assert(dynamic_ && "static bodies do not move");
    cpBodyApplyImpulseAtWorldPoint(body_, toCp(impulse), cpBodyLocalToWorld(body_, cpBodyGetCenterOfGravity(body_)));
}

void PhysicsBody::setAffectedByGravity(bool affected) {
    gravity_ = affected;
    cpBodySetVelocityUpdateFunc(body_, affected ? cpBodyUpdateVelocity : updateVelocityWithoutGravity);
}

void PhysicsBody::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (world_) world_->refresh(this);
}

}  // namespace eng
