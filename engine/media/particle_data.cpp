/*
 * Turns a particle property list into checked ParticleData and keeps the results by file name.
 * ParticleFileLibrary::get calls readParticleFile on a miss, which reads the text, parses it as a
 * property list, hands the tree to parseParticleData and then resolves the texture name. Inside
 * the parser a Fields object looks up the members and remembers the first fault, so reading can
 * run to the end and the outcome is decided once. Only successful results enter the library.
 */
#include "engine/media/particle_data.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/media/media_warnings.h"
#include "engine/media/shared_files.h"

namespace eng {
namespace {

// More than any effect needs; keeps a corrupt count from reserving gigabytes.
constexpr int kMostParticles = 100000;

// GL blend factors as the asset tool writes them.
constexpr int kGlOne = 1;
constexpr int kGlSrcAlpha = 770;

// Reads the members of the file's dictionary, keeping the first fault.
class Fields {
public:
    explicit Fields(const PlistValue& root) : root_(root) {}

    bool has(std::string_view key) const { return root_.find(key) != nullptr; }

    // A present member must be a finite number; an absent one gives the fallback.
    float number(std::string_view key, float fallback) {
        if (!has(key)) return fallback;
        // NaN stands for "present but not numeric", so one finite check catches text such as "abc"
        // as well as a value too large for a float. The fallback is still returned, so the caller
        // goes on with a usable number while the fault is kept.
        const double n = root_.numberOr(key, std::numeric_limits<double>::quiet_NaN());
        const float f = static_cast<float>(n);
        if (!std::isfinite(f)) {
            fail("'" + std::string(key) + "' is not a number");
            return fallback;
        }
        return f;
    }

    // An absent variance is 0, which means no spread, whatever the fallback of the value itself.
    Varied varied(const std::string& key, const std::string& varianceKey, float fallback) {
        return {number(key, fallback), number(varianceKey, 0)};
    }

    // prefix "startColor" reads startColorRed, startColorGreen, ...
    ParticleColor color(const std::string& prefix, ParticleColor fallback) {
        return {number(prefix + "Red", fallback.r), number(prefix + "Green", fallback.g),
                number(prefix + "Blue", fallback.b), number(prefix + "Alpha", fallback.a)};
    }

    // blendAdditive decides when present (as a number or a boolean);
    // otherwise the GL blend factors do.
    bool additive() {
        // A boolean has to be taken here, because number() would record it as a fault.
        if (const PlistValue* flag = root_.find("blendAdditive"); flag && flag->type == PlistValue::Type::Bool)
            return flag->flag;
        if (has("blendAdditive")) return number("blendAdditive", 0) != 0;
        const float source = number("blendFuncSource", kGlSrcAlpha);
        const float destination = number("blendFuncDestination", 0);
        return destination == kGlOne && (source == kGlSrcAlpha || source == kGlOne);
    }

    // Later faults are dropped, so the order of the checks in parseParticleData decides which
    // message is reported.
    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }
    const std::string& error() const { return error_; }

private:
    // Held by reference: the property list must outlive this object.
    const PlistValue& root_;
    std::string error_;
};

}  // namespace

std::optional<ParticleData> parseParticleData(const PlistValue& root, std::string& error) {
    if (root.type != PlistValue::Type::Dict) {
        error = "the property list holds no dictionary";
        return std::nullopt;
    }
    Fields f(root);
    // Tested before the required members, so a file for another emitter type is told that rather
    // than which gravity keys it lacks.
    const float emitterType = f.number("emitterType", 0);
    if (emitterType != 0 && f.error().empty()) {
        char text[64];
        std::snprintf(text, sizeof text, "emitterType %g is not supported (only 0, gravity)", emitterType);
        error = text;
        return std::nullopt;
    }
    // fail() does not stop the parse; the result is refused at the end if any fault was kept.
    if (!f.has("maxParticles")) f.fail("'maxParticles' is missing");
    if (!f.has("particleLifespan")) f.fail("'particleLifespan' is missing");
    if (!f.has("textureFileName") || root.textOr("textureFileName", "").empty())
        f.fail("'textureFileName' is missing or not a string");

    ParticleData d;
    const float maxParticles = f.number("maxParticles", 0);
    // Converted only when in range: a float beyond int has no int value.
    if (maxParticles < 0 || maxParticles > kMostParticles)
        f.fail("'maxParticles' must lie in 0.." + std::to_string(kMostParticles));
    else
        d.maxParticles = static_cast<int>(maxParticles);
    // A missing lifespan reads as 0 here, but its "missing" fault is already kept and wins over
    // later ones.
    d.lifespan = f.varied("particleLifespan", "particleLifespanVariance", 0);
    if (d.lifespan.value < 0) f.fail("'particleLifespan' is negative");
    d.duration = f.number("duration", ParticleData::kEndless);
    if (f.has("emissionRate")) {
        d.emissionRate = f.number("emissionRate", 0);
        if (d.emissionRate < 0) f.fail("'emissionRate' is negative");
    } else if (d.lifespan.value > 0) {
        // This rate keeps the system just full: 100 particles living 2 seconds each need 50 new
        // ones per second. The branch above it guards the division against a lifespan of 0.
        d.emissionRate = float(d.maxParticles) / d.lifespan.value;
    } else {
        f.fail("'emissionRate' is needed when 'particleLifespan' is 0");
    }
    d.speed = f.varied("speed", "speedVariance", 0);
    d.angle = f.varied("angle", "angleVariance", 0);
    d.gravity = {f.number("gravityx", 0), f.number("gravityy", 0)};
    d.sourcePositionVariance = {f.number("sourcePositionVariancex", 0), f.number("sourcePositionVariancey", 0)};
    d.startSize = f.varied("startParticleSize", "startParticleSizeVariance", 0);
    d.finishSize = f.varied("finishParticleSize", "finishParticleSizeVariance", ParticleData::kSameAsStart);
    d.rotationStart = f.varied("rotationStart", "rotationStartVariance", 0);
    d.rotationEnd = f.varied("rotationEnd", "rotationEndVariance", 0);
    // An empty ParticleColor has all channels at 1, so absent start and finish channels read as
    // opaque white. The variances need explicit zeros, or absent ones would spread the colour by
    // 1.
    d.startColor = f.color("startColor", {});
    d.startColorVariance = f.color("startColorVariance", {0, 0, 0, 0});
    d.finishColor = f.color("finishColor", {});
    d.finishColorVariance = f.color("finishColorVariance", {0, 0, 0, 0});
    d.additive = f.additive();
    d.textureName = root.textOr("textureFileName", "");

    if (!f.error().empty()) {
        error = f.error();
        return std::nullopt;
    }
    return d;
}

// Each way to fail ends in one warning with the file's name; error holds the text from whichever
// of the two parsing steps failed.
std::optional<ParticleData> readParticleFile(const std::string& plistName) {
    std::optional<std::string> text = sharedFiles().readText(plistName);
    if (!text) {
        warnOnce("particle file '%s' cannot be read", plistName.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<PlistValue> root = parsePropertyList(*text, error);
    std::optional<ParticleData> data = root ? parseParticleData(*root, error) : std::nullopt;
    if (!data) {
        warnOnce("particle file '%s': %s", plistName.c_str(), error.c_str());
        return std::nullopt;
    }
    // "fx/fire.plist" with texture "spark.png" gives "fx/spark.png"; a plist name without a folder
    // leaves the texture name as it is.
    data->textureName = (std::filesystem::path(plistName).parent_path() / data->textureName).string();
    return data;
}

ParticleFileLibrary& sharedParticleFiles() {
    static ParticleFileLibrary cache;
    return cache;
}

// The returned pointer shares ownership with the library, so data in use outlives clear().
std::shared_ptr<const ParticleData> ParticleFileLibrary::get(const std::string& plistName) {
    if (auto it = files_.find(plistName); it != files_.end()) return it->second;
    std::optional<ParticleData> data = readParticleFile(plistName);
    if (!data) return nullptr;
    auto shared = std::make_shared<const ParticleData>(std::move(*data));
    files_.emplace(plistName, shared);
    return shared;
}

// Told warnings go too, so a file that still fails after clearing is logged again.
void ParticleFileLibrary::clear() {
    files_.clear();
    forgetToldWarnings();
}

}  // namespace eng
