// The six planets of the map (and a seventh the loader also expects), and the
// lock shown on planets not yet open.

#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace ag {
namespace {

// Paints each planet as a stack of layers on a 400 px square: glow, far half of the ring, surface,
// shading, rim, gloss, near half of the ring. What differs between planets sits in the table built
// by looks(), whose order gives the number in the file name. planetJobs() returns one job per
// table entry and one for the padlock, and nothing is drawn until a job is run.
constexpr int kSize = 400;
constexpr Vec kCentre{200, 200};
constexpr float kRadius = 140;

struct PlanetLook {
    Rgba glow;
    std::function<Rgba(Vec)> surface;  // p relative to the centre, in radii
    bool ring = false;
    Rgba ringColour{};
    // Entries that leave the tilt out get this value, as planet 1 does; planets 3 and 6 set their
    // own.
    float ringTilt = -18;
};

// The sine runs down the disc, and the noise added to y makes the stripes wavy. A count of 11
// covers 22 radians from pole to pole, about three and a half light and dark cycles.
Rgba bands(Vec p, Rgba a, Rgba b, float count, uint32_t seed) {
    const float t = 0.5f + 0.5f * std::sin((p.y + fractalNoise(p.x * 2, p.y * 6, seed) * 0.25f) * count);
    return mix(a, b, t);
}

// Called twice by planet(), before the body with front false and after it with front true, so the
// ring seems to pass round the planet.
void ringHalf(Image& img, const PlanetLook& look, bool front) {
    const Shape ring = rotated(subtract(ellipse(kCentre, 196, 52), ellipse(kCentre, 160, 36)), kCentre, look.ringTilt);
    // The cutting rectangle turns by the same tilt about the same centre as the ring, so the cut
    // follows the ring's long axis. Before the turn the ring spans x 4 to 396, inside the 400 px
    // rectangle, so neither end is lost.
    const Shape half = front ? rotated(rect(0, kCentre.y, kSize, kSize), kCentre, look.ringTilt)
                             : rotated(rect(0, 0, kSize, kCentre.y), kCentre, look.ringTilt);
    fill(img, intersect(ring, half),
         radial(kCentre, 196,
                {{0.8f, withAlpha(look.ringColour, 0.9f)},
                 {0.9f, withAlpha(shade(look.ringColour, 0.4f), 0.7f)},
                 {1, withAlpha(look.ringColour, 0.85f)}}));
}

Image planet(const PlanetLook& look) {
    Image img(kSize, kSize);
    glow(img, circle(kCentre, kRadius), withAlpha(look.glow, 0.55f), 22);
    if (look.ring) ringHalf(img, look, false);
    const Shape body = circle(kCentre, kRadius);
    // Surfaces work in radii, so they don't depend on the picture size: x = 270 becomes (270 -
    // 200) / 140 = 0.5.
    fill(img, body, [&](Vec p) { return look.surface({(p.x - kCentre.x) / kRadius, (p.y - kCentre.y) / kRadius}); });
    // Day and night: light from the upper left.
    fill(img, body,
         radial({kCentre.x - 60, kCentre.y - 70}, 260,
                {{0, withAlpha(kWhite, 0.25f)},
                 {0.35f, withAlpha(kWhite, 0)},
                 {0.7f, withAlpha(kBlack, 0.25f)},
                 {1, withAlpha(hex(0x05021a), 0.75f)}}),
         {1, Blend::Atop});
    // Atmosphere rim.
    stroke(img, circle(kCentre, kRadius - 3), 6, withAlpha(shade(look.glow, 0.4f), 0.55f), {1, Blend::Over, 4});
    glossHighlight(img, kCentre, kRadius, 0.35f);
    // Comes last so that neither the shading nor the gloss falls on the near half.
    if (look.ring) ringHalf(img, look, true);
    return img;
}

std::vector<PlanetLook> looks() {
    std::vector<PlanetLook> l;
    // 0: a green and blue home world with clouds.
    l.push_back({hex(0x6fd8ff), [](Vec p) {
                     const float land = fractalNoise(p.x * 2.2f + 5, p.y * 2.2f, 3, 5);
                     // Noise above 0.52 is land and the rest is sea. The factor 3 stretches the
                     // narrow range above the coast: 0.72 gives a mix of 0.6 towards the pale
                     // green.
                     Rgba c = land > 0.52f ? mix(hex(0x4fbf4a), hex(0xc9d86a), (land - 0.52f) * 3)
                                           : mix(hex(0x1f6fd8), hex(0x3fb0ff), land);
                     const float cloud = fractalNoise(p.x * 3 + 11, p.y * 5, 9, 4);
                     // Clouds fade in above 0.6 and are fully white from 0.8, where the cap stops
                     // the mix at 1.
                     return cloud > 0.6f ? mix(c, kWhite, std::min(1.0f, (cloud - 0.6f) * 5)) : c;
                 }});
    // 1: an orange gas giant with a ring.
    l.push_back(
        {hex(0xffb05a), [](Vec p) { return bands(p, hex(0xffcf7a), hex(0xd8641f), 11, 21); }, true, hex(0xf3e0b0)});
    // 2: an ice world with craters.
    l.push_back(
        {hex(0xaef0ff), [](Vec p) {
             Rgba c = mix(hex(0xe8fbff), hex(0x8ccfee), fractalNoise(p.x * 3, p.y * 3, 31));
             const Vec craters[] = {{-0.3f, 0.2f}, {0.35f, -0.25f}, {0.1f, 0.55f}, {-0.5f, -0.4f}, {0.55f, 0.3f}};
             for (Vec k : craters) {
                 // The floor is darkest in the middle and fades out at 0.16 radii (d = 0.08 mixes
                 // in 0.3), then a pale rim runs on to 0.19.
                 const float d = length(p - k);
                 if (d < 0.16f)
                     c = mix(c, hex(0x6ab0d8), 0.6f * (1 - d / 0.16f));
                 else if (d < 0.19f)
                     c = mix(c, kWhite, 0.6f);
             }
             return c;
         }});
    // 3: a pink candy planet with a mint ring.
    l.push_back({hex(0xff8ad0),
                 [](Vec p) {
                     // The angle from atan2 jumps by a full turn at the left edge. Multiplied by a
                     // whole number, here 3, the jump is whole turns of the sine and leaves no
                     // seam; a fraction would show one.
                     const float swirl = std::sin((std::atan2(p.y, p.x) * 3 + length(p) * 9));
                     return mix(hex(0xff9ad6), hex(0xffe0f2), 0.5f + 0.5f * swirl);
                 },
                 true, hex(0x8cf0c8), 14});
    // 4: a violet crystal world.
    l.push_back({hex(0xb48aff), [](Vec p) {
                     const float cell = valueNoise(p.x * 6, p.y * 6, 41);
                     Rgba c = mix(hex(0x5a2aa8), hex(0xb98aff), cell);
                     if (cell > 0.8f) c = mix(c, hex(0xf0e0ff), (cell - 0.8f) * 4);
                     return c;
                 }});
    // 5: a lava world with glowing cracks.
    l.push_back({hex(0xff6a3a), [](Vec p) {
                     const float n = fractalNoise(p.x * 3 + 2, p.y * 3, 51, 5);
                     // Cracks follow the line where the noise passes 0.5. They are yellow on that
                     // line and redden to a distance of 0.04, so n = 0.52 lies halfway between the
                     // two.
                     const float crack = std::fabs(n - 0.5f);
                     Rgba c = mix(hex(0x5a1f14), hex(0x8a3a22), n);
                     if (crack < 0.04f) c = mix(hex(0xffe05a), hex(0xff5a1a), crack / 0.04f);
                     return c;
                 }});
    // 6: a teal ocean world with a golden ring.
    l.push_back(
        {hex(0x5affd8), [](Vec p) { return bands(p, hex(0x2fd8c0), hex(0x1a7a9a), 7, 61); }, true, hex(0xffd86a), -10});
    return l;
}

Image padlock() {
    Image img(150, 170);
    const Shape shackle = intersect(outline(circle({75, 66}, 36), 14), rect(0, 0, 150, 78));
    // The legs carry on the cut ends of the arc: 75 - 36 = 39 is the middle of the left leg, which
    // spans x 32 to 46. They run down to y 84, and the body, drawn later from y 76, hides their
    // ends.
    const Shape legs = unite(rect(32, 64, 14, 20), rect(104, 64, 14, 20));
    const Shape arch = unite(shackle, legs);
    shadow(img, arch, {0, 4}, 4, withAlpha(kBlack, 0.5f));
    fill(img, arch, linear({0, 20}, {0, 90}, {{0, hex(0xf2f5fa)}, {0.5f, hex(0xa8b2c0)}, {1, hex(0x5a6470)}}));
    stroke(img, arch, 1.6f, hex(0x2a3038));
    const Shape body = roundRect(14, 76, 122, 88, 22);
    shadow(img, body, {0, 5}, 6, withAlpha(kBlack, 0.55f));
    fill(img, body, linear({0, 76}, {0, 164}, {{0, hex(0xffe68a)}, {0.5f, hex(0xf0a81f)}, {1, hex(0xa85a0a)}}));
    stroke(img, body, 2.4f, hex(0x5a3003));
    fill(img, roundRect(24, 84, 102, 20, 10), withAlpha(kWhite, 0.35f));
    const Shape hole = unite(circle({75, 114}, 11), polygon({{69, 116}, {81, 116}, {85, 146}, {65, 146}}));
    fill(img, hole, hex(0x3a1f03));
    return img;
}

}  // namespace

std::vector<ArtJob> planetJobs() {
    std::vector<ArtJob> jobs;
    const size_t count = looks().size();
    // Each job holds only its index and builds the table again when run, so it refers to nothing
    // that dies with this method. A planet added to looks() gets its job without a change here.
    for (size_t i = 0; i < count; ++i)
        jobs.push_back(
            [i](ArtContext& ctx) { ctx.out.writePng("res/planet_" + std::to_string(i) + ".png", planet(looks()[i])); });
    jobs.push_back([](ArtContext& ctx) { ctx.out.writePng("res/lockedPlanet.png", padlock()); });
    return jobs;
}

}  // namespace ag
