// Particle systems over time: how many live, when they stop and leave, how
// particles move and change, replays, and files that fail to load.

#include <gtest/gtest.h>

#include "tests/engine/particles/particle_fixture.h"

using eng::Particle;
using eng::ParticleSystem;
using eng::Ref;
using eng::Vec2;

// Checks particle systems by stepping the headless stage a counted number of frames, 60 to a
// second, and comparing live counts, particle state and parent with figures worked out beforehand.
// A test writes a plist, usually the calm base keys with a few changes, creates a system from it,
// puts it on the layer and then steps. Tables of cases share one stage, so a case takes its system
// off the layer before the next one starts. Where a system may leave the layer by itself, a Ref
// keeps it readable afterwards.
class ParticleSystemTest : public ParticleTest {};

// A row of the count table: after `frames` frames the live count must lie within `tolerance` of
// `alive`. The tolerance leaves room for rounding where births and deaths overlap.
struct CountCase {
    const char* what;
    Keys keys;
    long frames;
    size_t alive;
    size_t tolerance;
};

TEST_F(ParticleSystemTest, LiveCountFollowsTheRateUpToTheCap) {
    // The base lifespan of 10 s outlasts these runs, so rows that keep it see no deaths: 30 a
    // second for 120 frames gives 60, and 240 frames would give 120 but stop at the cap of 50.
    // With a life of 0.5 s, 60 a second settles at 60 * 0.5 = 30. A cap of 20 over a life of 2 s
    // means 10 a second, hence 10 after 60 frames.
    const CountCase cases[] = {
        {"half a second at 30/s", {{"emissionRate", "30"}}, 30, 15, 0},
        {"two seconds at 30/s", {{"emissionRate", "30"}}, 120, 60, 0},
        {"capped at maxParticles", {{"emissionRate", "30"}, {"maxParticles", "50"}}, 240, 50, 0},
        {"deaths balance births", {{"emissionRate", "60"}, {"particleLifespan", "0.5"}}, 120, 30, 1},
        {"rate from max / lifespan",
         {{"emissionRate", ""}, {"maxParticles", "20"}, {"particleLifespan", "2"}},
         60,
         10,
         0},
        {"no particles at all", {{"maxParticles", "0"}}, 60, 0, 0},
    };
    for (const CountCase& c : cases) {
        ParticleSystem* system = addSystem(c.keys);
        frames(c.frames);
        EXPECT_NEAR(double(system->particleCount()), double(c.alive), double(c.tolerance)) << c.what;
        system->removeFromParent();
    }
}

// The duration is 30 frames, so the system is active after 29 and stopped after 30. A particle
// lives 15 frames, so the 20 frames stepped after the stop outlast the last one.
TEST_F(ParticleSystemTest, AFiniteSystemStopsAndThenLeavesItsParent) {
    const Keys finite = {{"duration", "0.5"}, {"emissionRate", "20"}, {"particleLifespan", "0.25"}};
    // Held by a Ref because the layer lets go of it during the test, and its count and parent are
    // read after that.
    Ref<ParticleSystem> leaving = addSystem(finite);
    Ref<ParticleSystem> staying = addSystem(finite);
    staying->setRemovesOnFinish(false);
    frames(29);
    EXPECT_TRUE(leaving->isActive());
    frames(1);
    EXPECT_FALSE(leaving->isActive()) << "half a second has passed";
    const size_t alive = leaving->particleCount();
    EXPECT_GT(alive, 0u);
    // At 20 a second births lie 3 frames apart, so within 5 frames at least one old particle
    // reaches its end.
    frames(5);
    EXPECT_LT(leaving->particleCount(), alive) << "no new particles, old ones die";
    EXPECT_EQ(leaving->parent(), layer);
    frames(15);
    EXPECT_EQ(leaving->particleCount(), 0u);
    EXPECT_EQ(leaving->parent(), nullptr) << "gone once the last particle died";
    EXPECT_EQ(staying->parent(), layer) << "auto-remove turned off";
    EXPECT_EQ(staying->particleCount(), 0u);
}

TEST_F(ParticleSystemTest, AnEndlessSystemKeepsGoingUntilStopped) {
    Ref<ParticleSystem> system = addSystem({{"duration", "-1"}, {"particleLifespan", "0.5"}});
    frames(600);
    EXPECT_TRUE(system->isActive());
    EXPECT_NEAR(double(system->particleCount()), 30, 1) << "60 a second, each living half a second";
    EXPECT_EQ(system->parent(), layer);
    // Once stopped by hand, an endless system ends like a finite one: its last particles live 30
    // frames more, so after 40 it is empty and has left the layer.
    system->stopEmitting();
    frames(40);
    EXPECT_EQ(system->parent(), nullptr);
}

// Keys laid over the base file and the displacement they should cause, with y up.
struct MotionCase {
    const char* what;
    Keys keys;
    Vec2 moved;  // by the first particle in its first second
};

// Speed 100 over 60 steps of 1/60 s covers 100 units. Gravity 120 gives 120 / 3600 * 60 * 61 / 2 =
// 61, and the tolerance of 0.5 is tight enough to tell that from the 60 of an exact g/2.
TEST_F(ParticleSystemTest, ParticlesTravelAlongTheirAngleAndFallWithGravity) {
    // Semi-implicit steps: after n frames gravity has moved a particle
    // g * dt^2 * n(n+1)/2, a little more than g/2 for n = 60.
    const MotionCase cases[] = {
        {"angle 0 is right", {{"speed", "100"}, {"angle", "0"}}, {100, 0}},
        {"angle 90 is up", {{"speed", "100"}, {"angle", "90"}}, {0, 100}},
        {"angle 180 is left", {{"speed", "100"}, {"angle", "180"}}, {-100, 0}},
        {"gravity pulls down", {{"gravityy", "-120"}}, {0, -61}},
        {"gravity to the side", {{"gravityx", "120"}}, {61, 0}},
    };
    for (const MotionCase& c : cases) {
        ParticleSystem* system = addSystem(c.keys, {300, 300});
        frames(61);  // born in the first frame, moved in the next 60
        ASSERT_FALSE(system->particles().empty());
        // No particle has reached the base lifespan yet, so the front one is still the first born,
        // and it started at the emitter.
        const Vec2 moved = system->particles().front().position - Vec2{300, 300};
        EXPECT_NEAR(moved.x, c.moved.x, 0.5) << c.what;
        EXPECT_NEAR(moved.y, c.moved.y, 0.5) << c.what;
        system->removeFromParent();
    }
}

// The particles fly off in all directions, so single ones may rise at first; only their average
// height must drop at every step.
TEST_F(ParticleSystemTest, GravityLowersTheAverageHeight) {
    ParticleSystem* system = addSystem({{"gravityy", "-200"},
                                        {"speed", "50"},
                                        {"angleVariance", "180"},
                                        {"sourcePositionVariancex", "40"},
                                        {"emissionRate", "100"}});
    frames(20);
    // Divides by the live count, so it needs at least one particle; 20 frames at 100 a second see
    // to that.
    auto averageY = [&] {
        float sum = 0;
        for (const Particle& p : system->particles()) sum += p.position.y;
        return sum / float(system->particles().size());
    };
    // New births at the emitter's height could mask the fall. With a life of 10 s, none of the old
    // particles drop out during the next 50 frames either.
    system->stopEmitting();  // the same particles from here on
    float last = averageY();
    for (int step = 0; step < 5; ++step) {
        frames(10);
        const float now = averageY();
        EXPECT_LT(now, last - 1) << "step " << step;
        last = now;
    }
}

struct BlendOverLifeCase {
    const char* what;
    Keys keys;
    float midSize;
};

// Follows one particle that lives 60 frames: born in the first at progress 0, it is at 0.5 after
// 30 more. Halfway, size 10 to 30 is 20, rotation 0 to 90 is 45, and opaque red to clear blue is
// (0.5, 0, 0.5, 0.5).
TEST_F(ParticleSystemTest, SizeColourAndRotationBlendFromStartToFinish) {
    const Keys look = {{"particleLifespan", "1"}, {"maxParticles", "1"},     {"startParticleSize", "10"},
                       {"startColorRed", "1"},    {"startColorGreen", "0"},  {"startColorBlue", "0"},
                       {"startColorAlpha", "1"},  {"finishColorRed", "0"},   {"finishColorGreen", "0"},
                       {"finishColorBlue", "1"},  {"finishColorAlpha", "0"}, {"rotationStart", "0"},
                       {"rotationEnd", "90"}};
    const BlendOverLifeCase cases[] = {
        {"grows to the finish size", {{"finishParticleSize", "30"}}, 20},
        {"-1 keeps the start size", {{"finishParticleSize", "-1"}}, 10},
    };
    for (const BlendOverLifeCase& c : cases) {
        Keys keys = look;
        // insert leaves keys that are already present alone, so a row can add a key to `look` but
        // not override one.
        keys.insert(c.keys.begin(), c.keys.end());
        ParticleSystem* system = addSystem(keys);
        frames(1);
        ASSERT_EQ(system->particleCount(), 1u);
        const Particle& born = system->particles().front();
        EXPECT_FLOAT_EQ(born.size(), 10) << c.what;
        EXPECT_EQ(born.color(), (eng::ParticleColor{1, 0, 0, 1})) << c.what;
        frames(30);
        const Particle& half = system->particles().front();
        EXPECT_NEAR(half.progress(), 0.5, 1e-4) << c.what;
        EXPECT_NEAR(half.size(), c.midSize, 1e-3) << c.what;
        EXPECT_NEAR(half.rotation(), 45, 1e-2) << c.what;
        const eng::ParticleColor mid = half.color();
        EXPECT_NEAR(mid.r, 0.5, 1e-4) << c.what;
        EXPECT_NEAR(mid.g, 0, 1e-4) << c.what;
        EXPECT_NEAR(mid.b, 0.5, 1e-4) << c.what;
        EXPECT_NEAR(mid.a, 0.5, 1e-4) << c.what;
        system->removeFromParent();
    }
}

// Red 0.9 with variance 0.5 could reach 1.4 and green 0.1 could reach -0.4, so the upper bound on
// red and the lower one on green hold only if the drawn colours are clamped.
TEST_F(ParticleSystemTest, VariedColoursStayWithinZeroToOne) {
    ParticleSystem* system = addSystem({{"startColorRed", "0.9"},
                                        {"startColorVarianceRed", "0.5"},
                                        {"finishColorGreen", "0.1"},
                                        {"finishColorVarianceGreen", "0.5"}});
    frames(60);
    bool spread = false;
    for (const Particle& p : system->particles()) {
        EXPECT_GE(p.startColor.r, 0.4f);
        EXPECT_LE(p.startColor.r, 1.0f);
        EXPECT_GE(p.endColor.g, 0.0f);
        EXPECT_LE(p.endColor.g, 0.6f);
        // Without any variance every red would be 0.9 and still pass the bounds, so at least one
        // clearly lower value is required.
        spread = spread || p.startColor.r < 0.85f;
    }
    EXPECT_TRUE(spread) << "the variance draws differ";
}

TEST_F(ParticleSystemTest, TheSameSeedReplaysTheSameParticles) {
    writeParticles("spray.plist", {{"speed", "80"},
                                   {"speedVariance", "40"},
                                   {"angleVariance", "180"},
                                   {"particleLifespanVariance", "3"},
                                   {"startParticleSizeVariance", "5"},
                                   {"sourcePositionVariancex", "20"},
                                   {"rotationEndVariance", "90"},
                                   {"startColorVarianceRed", "0.5"},
                                   {"gravityy", "-50"}});
    auto run = [&](uint32_t seed) {
        // Seeded right before the system is created, so both runs start from the same point in the
        // shared random sequence.
        eng::seedSharedRandom(seed);
        Ref<ParticleSystem> system = ParticleSystem::create("spray.plist");
        system->setPosition(200, 400);
        layer->addChild(system.get());
        frames(45);
        // A copy, so the particles outlive the system they came from.
        std::vector<Particle> seen = system->particles();
        system->removeFromParent();
        return seen;
    };
    const std::vector<Particle> first = run(11);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

// Particle positions do not follow the emitter or its parent: they are fixed at birth, and a new
// particle starts where the emitter then stands, here 500 + 30 = 530 across and 700 up.
TEST_F(ParticleSystemTest, ParticlesStayWhereTheyWereEmittedWhenTheEmitterMoves) {
    ParticleSystem* system = addSystem({{"emissionRate", "60"}}, {100, 100});
    frames(10);
    const std::vector<Particle> before = system->particles();
    system->setPosition(500, 700);
    layer->setPosition(30, 0);  // moving the parent leaves them too
    frames(1);
    // One frame at 60 a second adds one particle at the back and none has died, so the old indices
    // still match.
    ASSERT_EQ(system->particleCount(), before.size() + 1);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(system->particles()[i].position, Vec2(100, 100));
    EXPECT_EQ(system->particles().back().position, Vec2(530, 700)) << "new ones start at the emitter";
}

TEST_F(ParticleSystemTest, ARotatedEmitterTurnsTheDirectionOfTravel) {
    ParticleSystem* system = addSystem({{"speed", "100"}, {"angle", "0"}}, {300, 300});
    // Turned before the first frame, so that the first particle is already born with the new
    // direction.
    system->setRotation(90);  // clockwise: "right" now points down
    frames(1);
    ASSERT_EQ(system->particleCount(), 1u);
    EXPECT_NEAR(system->particles().front().velocity.x, 0, 1e-3);
    EXPECT_NEAR(system->particles().front().velocity.y, -100, 1e-3);
}

// `warning` is the text to look for in a warning about the row's file.
struct BrokenCase {
    const char* what;
    std::string content;  // empty: no file at all
    const char* warning;
};

// Creating a system from a bad file still returns one that can be added, stepped and drawn, but it
// emits nothing. Unlike a system that has finished, it does not remove itself from its parent.
TEST_F(ParticleSystemTest, BrokenFilesWarnAndGiveASystemThatDoesNothing) {
    const BrokenCase cases[] = {
        {"no file", "", "cannot be read"},
        {"not XML", "maxParticles = 10", "not XML"},
        {"not a dictionary", "<plist><array/></plist>", "no dictionary"},
        {"no maxParticles", particlePlist({{"maxParticles", ""}}), "'maxParticles' is missing"},
        {"no lifespan", particlePlist({{"particleLifespan", ""}}), "'particleLifespan' is missing"},
        {"negative count", particlePlist({{"maxParticles", "-5"}}), "'maxParticles' must lie"},
        {"absurd count", particlePlist({{"maxParticles", "1e12"}}), "'maxParticles' must lie"},
        {"negative rate", particlePlist({{"emissionRate", "-1"}}), "'emissionRate' is negative"},
        {"negative lifespan", particlePlist({{"particleLifespan", "-2"}}), "'particleLifespan' is negative"},
        {"no rate, no life", particlePlist({{"emissionRate", ""}, {"particleLifespan", "0"}}),
         "'emissionRate' is needed"},
        {"words for a number", particlePlist({{"speed", "<string>fast</string>"}}), "'speed' is not a number"},
        {"no texture named", particlePlist({{"textureFileName", ""}}), "'textureFileName' is missing"},
        {"texture not there", particlePlist({{"textureFileName", "gone.png"}}), "its texture 'gone.png' is missing"},
        {"radial emitter", particlePlist({{"emitterType", "<integer>1</integer>"}}), "emitterType 1 is not supported"},
    };
    int n = 0;
    for (const BrokenCase& c : cases) {
        // A new name for each row, so no row can be answered with what was loaded for an earlier
        // one.
        const std::string name = "broken" + std::to_string(++n) + ".plist";
        if (!c.content.empty()) root.write(name, c.content);
        // Cleared so that a match can only come from this row's load.
        warnings.clear();
        ParticleSystem* system = ParticleSystem::create(name);
        EXPECT_TRUE(warnings.has(name, c.warning)) << c.what << ": " << warnings.listing();
        EXPECT_FALSE(system->isValid()) << c.what;
        layer->addChild(system);
        frames(30);
        EXPECT_EQ(system->particleCount(), 0u) << c.what;
        EXPECT_EQ(system->parent(), layer) << c.what << ": a broken system stays put";
        // Taking the screenshot draws the scene, so the draw call count read next belongs to this
        // row.
        ASSERT_TRUE(runner().saveScreenshot((root / "broken.png").string()));
        EXPECT_EQ(runner().lastDrawCalls(), 0) << c.what;
        system->removeFromParent();
    }
}
