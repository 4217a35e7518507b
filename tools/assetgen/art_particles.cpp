// The particle systems: the portals' endless sparkle and the one-shot burst
// of a popped absorber or a bubble broken on a wall.

#include "tools/assetgen/art.h"
#include "tools/assetgen/particle_writer.h"

namespace ag {
namespace {

// Draws two white sprites and describes the two particle systems that use them. Each PNG is
// written to the same folder as its plist, and the plist names it without a folder, so the pair
// must be moved or renamed together. The sprites stay white because each system's start and finish
// colours supply the tint.
Image sparkleTexture() {
    Image img(32, 32);
    const Vec c{16, 16};
    fill(img, circle(c, 15), radial(c, 15, {{0, kWhite}, {0.25f, withAlpha(kWhite, 0.8f)}, {1, withAlpha(kWhite, 0)}}));
    fill(img, star(c, 15, 2.2f, 4), withAlpha(kWhite, 0.9f), {1, Blend::Over, 1.5f});
    return img;
}

// Still 0.9 opaque at 0.45 of the radius, so a burst dot keeps a solid core before it fades.
Image softDotTexture() {
    Image img(32, 32);
    const Vec c{16, 16};
    fill(img, circle(c, 15), radial(c, 15, {{0, kWhite}, {0.45f, withAlpha(kWhite, 0.9f)}, {1, withAlpha(kWhite, 0)}}));
    return img;
}

}  // namespace

void drawParticles(ArtContext& ctx) {
    ctx.out.writePng("animations/portalparticle.png", sparkleTexture());
    ParticleSystemDef portal;  // a gentle endless sparkle rising from each portal
    portal.maxParticles = 30;
    portal.duration = -1;
    // At 10 a second and a longest life of 1.6 + 0.4 = 2 s, about 20 sparkles live at once, under
    // the cap of 30.
    portal.emissionRate = 10;
    portal.lifespan = 1.6f, portal.lifespanVariance = 0.4f;
    portal.speed = 28, portal.speedVariance = 10;
    portal.angle = 90, portal.angleVariance = 25;
    portal.gravityY = 6;
    portal.sourceVarianceX = 36, portal.sourceVarianceY = 10;
    portal.startSize = 14, portal.startSizeVariance = 5;
    portal.finishSize = 3;
    portal.rotationEnd = 90, portal.rotationEndVariance = 45;
    portal.startColour = {0.75f, 0.92f, 1.0f, 0.9f};
    portal.startColourVariance = {0.15f, 0.08f, 0, 0.1f};
    portal.finishColour = {0.7f, 0.6f, 1.0f, 0};
    portal.additive = true;
    portal.textureFileName = "portalparticle.png";
    writeParticleSystem(ctx.out, "animations/portalparticle.plist", portal);

    ctx.out.writePng("particle_texture.png", softDotTexture());
    ParticleSystemDef burst;  // one shot: a popped absorber or a bubble broken on a wall
    burst.maxParticles = 40;
    burst.duration = 0.1f;
    // 400 a second for 0.1 s makes 40 particles, exactly maxParticles, so change these three
    // together.
    burst.emissionRate = 400;
    burst.lifespan = 0.55f, burst.lifespanVariance = 0.2f;
    burst.speed = 190, burst.speedVariance = 70;
    // 180 either side of 90 covers the full circle.
    burst.angle = 90, burst.angleVariance = 180;
    burst.gravityY = -420;
    burst.sourceVarianceX = 8, burst.sourceVarianceY = 8;
    burst.startSize = 18, burst.startSizeVariance = 6;
    burst.finishSize = 3;
    burst.startColour = {1.0f, 0.92f, 0.6f, 1.0f};
    burst.startColourVariance = {0, 0.08f, 0.3f, 0};
    burst.finishColour = {1.0f, 0.45f, 0.7f, 0};
    burst.additive = true;
    burst.textureFileName = "particle_texture.png";
    writeParticleSystem(ctx.out, "particle_texture.plist", burst);
}

}  // namespace ag
