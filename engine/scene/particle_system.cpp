#include "engine/scene/particle_system.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/media/media_warnings.h"

namespace eng {
namespace {

// Frame times are float sums of 1/60 and drift a little below the exact sum.
constexpr float kTimeSlack = 1e-4f;
constexpr double kCountSlack = 1e-6;

float clamp01(float f) { return std::clamp(f, 0.0f, 1.0f); }

float lerp(float from, float to, float t) { return from + (to - from) * t; }

// value +- variance, drawn from the shared generator.
float spread(Varied v) { return v.value + v.variance * (randomUnit() * 2 - 1); }

ParticleColor spreadColor(ParticleColor c, ParticleColor variance) {
    ParticleColor out;
    out.r = clamp01(spread({c.r, variance.r}));
    out.g = clamp01(spread({c.g, variance.g}));
    out.b = clamp01(spread({c.b, variance.b}));
    out.a = clamp01(spread({c.a, variance.a}));
    return out;
}

uint8_t channel(float unit, float scale) { return static_cast<uint8_t>(clamp01(unit) * scale + 0.5f); }

Color4 particleVertexColor(ParticleColor c, const DrawState& state) {
    return {channel(c.r, state.color.r), channel(c.g, state.color.g), channel(c.b, state.color.b),
            channel(c.a, 255.0f * state.opacity)};
}

}  // namespace

ParticleColor Particle::color() const {
    const float t = progress();
    return {lerp(startColor.r, endColor.r, t), lerp(startColor.g, endColor.g, t), lerp(startColor.b, endColor.b, t),
            lerp(startColor.a, endColor.a, t)};
}

ParticleSystem* ParticleSystem::create(const std::string& plistName) {
    auto* system = new ParticleSystem();
    system->load(plistName);
    return system;
}

void ParticleSystem::load(const std::string& plistName) {
    std::shared_ptr<const ParticleData> data = sharedParticleFiles().get(plistName);
    if (!data) return;  // the reader has warned
    Texture* texture = sharedTextures().get(data->textureName);
    if (!texture) {
        warnOnce("particle file '%s': its texture '%s' is missing", plistName.c_str(), data->textureName.c_str());
        return;
    }
    data_ = std::move(data);
    texture_ = texture;
    active_ = true;
    setBlendMode(data_->additive ? BlendMode::Additive : BlendMode::Normal);
    particles_.reserve(static_cast<size_t>(data_->maxParticles));
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Here rather than at creation: a removal's cleanup drops the update,
    // and a system added again must run again.
    if (isValid()) startUpdates();
}

void ParticleSystem::update(float seconds) {
    const Affine toWorld = worldTransform();
    age(seconds, toWorld);
    if (active_) emit(seconds, toWorld);
    if (!active_ && particles_.empty() && removeOnFinish_) removeFromParent();
}

void ParticleSystem::age(float seconds, const Affine& toWorld) {
    const Vec2 gravity = toWorld.applyVector(data_->gravity);
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age + kTimeSlack >= p.life; });
}

void ParticleSystem::emit(float seconds, const Affine& toWorld) {
    const ParticleData& d = *data_;
    elapsed_ += seconds;
    emissionDue_ += static_cast<double>(d.emissionRate) * seconds;
    const size_t most = static_cast<size_t>(d.maxParticles);
    // Particles born dead (a lifespan variance reaching below 0) still use up
    // the rate; the budget keeps a huge rate of them from spinning here.
    int budget = d.maxParticles;
    while (emissionDue_ + kCountSlack >= 1 && particles_.size() < most && budget-- > 0) {
        emissionDue_ -= 1;
        Particle p = newParticle(toWorld);
        if (p.life > 0) particles_.push_back(p);
    }
    // A full system does not save up a burst for when particles die.
    emissionDue_ = std::min(emissionDue_, 1.0);
    if (!d.isEndless() && elapsed_ + kTimeSlack >= d.duration) active_ = false;
}

Particle ParticleSystem::newParticle(const Affine& toWorld) const {
    const ParticleData& d = *data_;
    Particle p;
    // One draw per statement: the order of draws is what makes a seed replay.
    p.life = spread(d.lifespan);
    Vec2 local{anchor().x * contentSize().width, anchor().y * contentSize().height};
    local.x += spread({0, d.sourcePositionVariance.x});
    local.y += spread({0, d.sourcePositionVariance.y});
    p.position = toWorld.apply(local);
    const float angle = spread(d.angle) * kDegreesToRadians;
    const float speed = spread(d.speed);
    p.velocity = toWorld.applyVector({std::cos(angle) * speed, std::sin(angle) * speed});
    p.startSize = std::max(0.0f, spread(d.startSize));
    p.endSize = d.finishSize.value == ParticleData::kSameAsStart ? p.startSize : std::max(0.0f, spread(d.finishSize));
    p.startRotation = spread(d.rotationStart);
    p.endRotation = spread(d.rotationEnd);
    p.startColor = spreadColor(d.startColor, d.startColorVariance);
    p.endColor = spreadColor(d.finishColor, d.finishColorVariance);
    return p;
}

void ParticleSystem::draw(Canvas& canvas, const DrawState& state) const {
    if (!texture_ || particles_.empty()) return;
    // Particles live in scene space; whatever the drawer puts before the
    // scene (a scene change sliding it in) still applies to them.
    const Affine toScreen = state.world * worldTransform().inverse();
    const Size ts = texture_->size();
    const float aspect = ts.width > 0 ? ts.height / ts.width : 1;
    vertices_.clear();
    vertices_.reserve(particles_.size() * 6);
    for (const Particle& p : particles_) {
        const Vec2 centre = toScreen.apply(p.position);
        const float hw = p.size() / 2, hh = hw * aspect;
        const float turn = p.rotation() * kDegreesToRadians;
        const float cs = std::cos(turn), sn = std::sin(turn);
        // Clockwise turn of a corner, then the emitter's present scale and rotation.
        auto corner = [&](float x, float y) {
            return centre + state.world.applyVector({x * cs + y * sn, y * cs - x * sn});
        };
        const Color4 c = particleVertexColor(p.color(), state);
        const CanvasVertex bl{corner(-hw, -hh), {0, 1}, c}, br{corner(hw, -hh), {1, 1}, c};
        const CanvasVertex tl{corner(-hw, hh), {0, 0}, c}, tr{corner(hw, hh), {1, 0}, c};
        vertices_.insert(vertices_.end(), {bl, br, tl, tl, br, tr});
    }
    canvas.drawTriangles(texture_.get(), vertices_.data(), vertices_.size(), blendMode());
}

}  // namespace eng
