/*
 * Writes one particle system as a single flat dictionary, built in memory by a PlistWriter and
 * handed to the Output as a finished file. All settings are written, defaults included, so each
 * file has the same keys in the same order. The key texts are separate from the field names:
 * renaming a field leaves the files alone, while changing a key changes what a reader of the file
 * must look up.
 */
#include "tools/assetgen/particle_writer.h"

#include "tools/assetgen/plist_writer.h"

namespace ag {
namespace {

// Splits a colour into four real entries, since the dictionary is kept flat: the prefix startColor
// gives startColorRed, startColorGreen, startColorBlue and startColorAlpha.
void colour(PlistWriter& w, const std::string& prefix, Rgba c) {
    w.entryReal(prefix + "Red", c.r);
    w.entryReal(prefix + "Green", c.g);
    w.entryReal(prefix + "Blue", c.b);
    w.entryReal(prefix + "Alpha", c.a);
}

}  // namespace

void writeParticleSystem(Output& out, const std::string& plistName, const ParticleSystemDef& d) {
    PlistWriter w;
    w.beginDict();
    // Fixed, as ParticleSystemDef describes only the gravity kind of emitter.
    w.entryInteger("emitterType", 0);
    w.entryInteger("maxParticles", d.maxParticles);
    w.entryReal("duration", d.duration);
    w.entryReal("emissionRate", d.emissionRate);
    w.entryReal("particleLifespan", d.lifespan);
    w.entryReal("particleLifespanVariance", d.lifespanVariance);
    w.entryReal("speed", d.speed);
    w.entryReal("speedVariance", d.speedVariance);
    w.entryReal("angle", d.angle);
    w.entryReal("angleVariance", d.angleVariance);
    w.entryReal("gravityx", d.gravityX);
    w.entryReal("gravityy", d.gravityY);
    w.entryReal("sourcePositionVariancex", d.sourceVarianceX);
    w.entryReal("sourcePositionVariancey", d.sourceVarianceY);
    w.entryReal("startParticleSize", d.startSize);
    w.entryReal("startParticleSizeVariance", d.startSizeVariance);
    w.entryReal("finishParticleSize", d.finishSize);
    w.entryReal("finishParticleSizeVariance", d.finishSizeVariance);
    w.entryReal("rotationStart", d.rotationStart);
    w.entryReal("rotationStartVariance", d.rotationStartVariance);
    w.entryReal("rotationEnd", d.rotationEnd);
    w.entryReal("rotationEndVariance", d.rotationEndVariance);
    colour(w, "startColor", d.startColour);
    colour(w, "startColorVariance", d.startColourVariance);
    colour(w, "finishColor", d.finishColour);
    colour(w, "finishColorVariance", d.finishColourVariance);
    // Stored as the integer 1 or 0, not as a plist boolean.
    w.entryInteger("blendAdditive", d.additive ? 1 : 0);
    w.entry("textureFileName", d.textureFileName);
    w.endDict();
    // The dictionary has to be closed before this, because finish() asserts that nothing is left
    // open.
    out.writeFile(plistName, w.finish());
}

}  // namespace ag
