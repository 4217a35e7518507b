/*
 * Holds the settings of one particle system, with a default for each number and colour, and
 * declares the call that saves them through an Output.
 */
#pragma once
// Particle systems in the engine's property-list form (gravity emitter).

#include <string>

#include "tools/assetgen/color.h"
#include "tools/assetgen/output.h"

namespace ag {

// Callers set only what differs from the defaults. Variance fields start at zero or kClear.
struct ParticleSystemDef {
    int maxParticles = 50;
    float duration = -1;  // -1: emits for ever
    float emissionRate = 10;
    float lifespan = 1, lifespanVariance = 0;
    float speed = 50, speedVariance = 0;
    float angle = 90, angleVariance = 0;
    float gravityX = 0, gravityY = 0;
    float sourceVarianceX = 0, sourceVarianceY = 0;
    float startSize = 16, startSizeVariance = 0;
    float finishSize = 4, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Rgba startColour = kWhite, startColourVariance = kClear;
    Rgba finishColour = kWhite, finishColourVariance = kClear;
    bool additive = false;
    std::string textureFileName;  // next to the .plist
};

// plistName is a path under the output's root, extension included. Give each system its own name,
// since an Output takes a file name once.
void writeParticleSystem(Output& out, const std::string& plistName, const ParticleSystemDef& def);

}  // namespace ag
