#pragma once
// A particle system: a node that emits textured particles described by a
// particle file (format in engine/media/particle_data.h).
//
// While active it emits at the file's rate (the first particle once 1/rate
// seconds have passed), never holding more than maxParticles; a full system
// does not save up the particles it could not emit. After `duration` seconds it stops emitting (endless systems
// never stop); once its last particle has died it removes itself from its
// parent, unless told not to.
//
// Positioning is free: a particle is placed in world (scene) space when it is
// emitted, at the emitter's anchor point plus the source variance, and moves
// on its own from there; moving the emitter or its parents later leaves it
// where it is. The emitter's world rotation and scale at emission turn and
// scale the particle's velocity; gravity is turned and scaled by them as they
// are at each step, and particle size by them as they are when drawn.
// A particle's size is its width; its height follows the texture's aspect.
//
// All particles draw in one batch of quads with the file's blend mode; each
// carries its own colour, which the node's inherited colour and opacity
// multiply. Randomness comes from the engine's shared generator, so a seeded
// run replays the same particles.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/media/particle_data.h"
#include "engine/media/texture.h"
#include "engine/scene/canvas.h"

namespace eng {

// One live particle.
struct Particle {
    Vec2 position;   // world (scene) space
    Vec2 velocity;   // world units per second
    float age = 0;   // seconds since emission
    float life = 0;  // seconds it lives in all
    float startSize = 0, endSize = 0;
    float startRotation = 0, endRotation = 0;  // degrees clockwise
    ParticleColor startColor, endColor;

    // How far through its life it is, 0..1.
    float progress() const { return life > 0 ? std::min(age / life, 1.0f) : 1.0f; }
    float size() const { return startSize + (endSize - startSize) * progress(); }
    float rotation() const { return startRotation + (endRotation - startRotation) * progress(); }
    ParticleColor color() const;
    bool operator==(const Particle&) const = default;
};

class ParticleSystem : public Node {
public:
    // A system from a particle file (read once per file name, then cached).
    // A missing or malformed file, or a missing texture, warns naming the
    // file and gives a system that shows and emits nothing and stays put.
    static ParticleSystem* create(const std::string& plistName);

    // False when the file or its texture failed to load.
    bool isValid() const { return data_ != nullptr; }
    // True while the system emits.
    bool isActive() const { return active_; }
    // Stops emitting; the live particles finish their lives.
    void stopEmitting() { active_ = false; }

    // On by default: a finished system leaves its parent.
    void setRemovesOnFinish(bool remove) { removeOnFinish_ = remove; }

    // The live particles, oldest first (for tests and tools).
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    // The file's data; null for an invalid system.
    const ParticleData* data() const { return data_.get(); }

    void onEnter() override;
    void update(float seconds) override;
    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    ParticleSystem() = default;

private:
    void load(const std::string& plistName);
    void age(float seconds, const Affine& toWorld);
    void emit(float seconds, const Affine& toWorld);
    Particle newParticle(const Affine& toWorld) const;

    std::shared_ptr<const ParticleData> data_;
    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = false;
    bool removeOnFinish_ = true;
    double elapsed_ = 0;                          // seconds of emitting
    double emissionDue_ = 0;                      // particles owed to the rate, fractions included
    mutable std::vector<CanvasVertex> vertices_;  // reused from frame to frame
};

}  // namespace eng
