#pragma once
// Particle files written into the test's resource folder: a calm base system
// (one particle a frame, no motion, no variance, endless) that each test
// changes key by key.

#include <cmath>
#include <map>
#include <string>

#include "engine/base/random.h"
#include "engine/media/particle_data.h"
#include "engine/scene/particle_system.h"
#include "tests/engine/media_fixture.h"

using Keys = std::map<std::string, std::string>;

// The base keys with `changes` applied. A value starting with '<' is written
// as it stands (any element); others become <real>s, except the texture's
// name; an empty value removes the key.
inline std::string particlePlist(const Keys& changes = {}) {
    Keys keys = {{"maxParticles", "100"}, {"particleLifespan", "10"},  {"emissionRate", "60"},
                 {"duration", "-1"},      {"startParticleSize", "10"}, {"textureFileName", "dot.png"},
                 {"emitterType", "0"}};
    for (const auto& [key, value] : changes) keys[key] = value;
    std::string xml = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [key, value] : keys) {
        if (value.empty()) continue;
        xml += "  <key>" + key + "</key>";
        if (value.front() == '<')
            xml += value;
        else if (key == "textureFileName")
            xml += "<string>" + value + "</string>";
        else
            xml += "<real>" + value + "</real>";
        xml += "\n";
    }
    return xml + "</dict></plist>\n";
}

class ParticleTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        eng::seedSharedRandom(7);
        // A soft white dot: opaque in the middle, clear at the rim.
        writePng("dot.png", 32, 32, [](int x, int y) {
            const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16;
            return SDL_Color{255, 255, 255, uint8_t(255 * std::fmax(0.0f, 1 - d * d))};
        });
    }
    void TearDown() override {
        eng::sharedParticleFiles().clear();
        MediaTest::TearDown();
    }

    void writeParticles(const std::string& name, const Keys& changes = {}) { root.write(name, particlePlist(changes)); }

    // A system from a fresh file with these changes, added to the layer at `at`.
    eng::ParticleSystem* addSystem(const Keys& changes, eng::Vec2 at = {300, 300}) {
        const std::string name = "fx" + std::to_string(++files_) + ".plist";
        writeParticles(name, changes);
        eng::ParticleSystem* system = eng::ParticleSystem::create(name);
        system->setPosition(at);
        layer->addChild(system);
        return system;
    }

private:
    int files_ = 0;
};
