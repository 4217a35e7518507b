#pragma once
// Particle system files: an XML property list, one dictionary, in gravity
// mode. Numbers may be <real>, <integer> or numeric <string>s. Keys:
//
//   maxParticles                 required; most particles alive at once (0..100000)
//   particleLifespan             required; seconds a particle lives (>= 0)
//   particleLifespanVariance     +- seconds
//   duration                     seconds the system emits; -1 (any negative) never stops
//   emissionRate                 particles per second (>= 0); when absent
//                                maxParticles / particleLifespan
//   speed, speedVariance         units per second
//   angle, angleVariance         direction of travel in degrees, 0 = right,
//                                counter-clockwise
//   gravityx, gravityy           acceleration, units per second squared
//   sourcePositionVariancex/y    +- units around the emitter where particles appear
//   startParticleSize(Variance)  width of a particle when born, units
//   finishParticleSize(Variance) width when it dies; -1 keeps the start size
//   rotationStart(Variance)      degrees clockwise when born
//   rotationEnd(Variance)        degrees clockwise when it dies
//   startColorRed/Green/Blue/Alpha, startColorVarianceRed/Green/Blue/Alpha
//   finishColorRed/Green/Blue/Alpha, finishColorVarianceRed/Green/Blue/Alpha
//                                colours 0..1 (each draw is clamped to 0..1)
//   blendAdditive                1 adds the particles onto what lies beneath, 0 blends
//   blendFuncSource/Destination  used when blendAdditive is absent: source 770
//                                (SRC_ALPHA) or 1 with destination 1 (ONE) is
//                                additive, anything else normal
//   textureFileName              required; the image, next to the .plist
//   emitterType                  0 (gravity); nothing else is supported
//
// Every "Variance" spreads its value by a uniform draw in [-variance, +variance).
// Absent optional numbers are 0, except finish colours (white, opaque) and
// finishParticleSize (-1).

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/base/geometry.h"
#include "engine/media/property_list.h"

namespace eng {

// A colour with 0..1 channels, as particles fade through it.
struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const ParticleColor&) const = default;
};

// A value and the spread of its random draws.
struct Varied {
    float value = 0;
    float variance = 0;
};

struct ParticleData {
    static constexpr float kEndless = -1;
    static constexpr float kSameAsStart = -1;

    int maxParticles = 0;
    float duration = kEndless;
    float emissionRate = 0;
    Varied lifespan;
    Varied speed;
    Varied angle;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    Varied startSize;
    Varied finishSize{kSameAsStart, 0};
    Varied rotationStart;
    Varied rotationEnd;
    ParticleColor startColor;
    ParticleColor startColorVariance{0, 0, 0, 0};
    ParticleColor finishColor;
    ParticleColor finishColorVariance{0, 0, 0, 0};
    bool additive = false;
    std::string textureName;  // resource name, resolved next to the .plist by readParticleFile

    bool isEndless() const { return duration < 0; }
};

// The system a property list describes, or nothing with `error` saying what
// is wrong. The texture name is kept as the file writes it.
std::optional<ParticleData> parseParticleData(const PlistValue& root, std::string& error);

// Reads and checks a particle file; a missing or malformed one logs a
// warning naming the file and gives nothing.
std::optional<ParticleData> readParticleFile(const std::string& plistName);

// Parsed particle files by resource name: bursts made again and again from
// one file read it once. Files that fail are not kept, so each try warns.
class ParticleFileLibrary {
public:
    friend ParticleFileLibrary& sharedParticleFiles();
    // The file's data, reading it on first use; null when it cannot load.
    std::shared_ptr<const ParticleData> get(const std::string& plistName);
    void clear();

private:
    std::unordered_map<std::string, std::shared_ptr<const ParticleData>> files_;
};

// The particle files of the process.
ParticleFileLibrary& sharedParticleFiles();

}  // namespace eng
