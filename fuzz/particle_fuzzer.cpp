// Particle system files: the property list read as a system, from memory and
// from a file.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/media/particle_data.h"
#include "engine/media/property_list.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kFile = "particles/system.plist";

// What the particle system relies on when it reserves, emits and ages particles.
void checkUsable(const eng::ParticleData& d) {
    fuzz::expect(d.maxParticles >= 0 && d.maxParticles <= 100000, "the particle count is bounded");
    fuzz::expect(d.lifespan.value >= 0, "particles live no negative time");
    fuzz::expect(d.emissionRate >= 0, "the emission rate is not negative");
    fuzz::expect(std::isfinite(d.duration), "the duration is a number");
    fuzz::expect(!d.textureName.empty(), "a system names its texture");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("particle");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::bytesOf(data, size);
    std::string error;
    if (std::optional<eng::PlistValue> root = eng::parsePropertyList(text, error)) {
        if (std::optional<eng::ParticleData> d = eng::parseParticleData(*root, error))
            checkUsable(*d);
        else
            fuzz::expect(!error.empty(), "a refused system says why");
    }
    fuzz::writeFile(kFile, text);
    if (std::optional<eng::ParticleData> d = eng::readParticleFile(kFile)) checkUsable(*d);
    return 0;
}
