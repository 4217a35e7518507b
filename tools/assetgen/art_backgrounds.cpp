// Full-screen backgrounds: two gameplay skies, the loading and main-page
// scenes, the planet map and the level page. Soft space: deep gradients,
// nebulae, stars and layered hills for depth.

#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace ag {
namespace {

// Paints five tall scenes from gradients, noise and simple shapes and writes them as JPEGs. Each
// scene function makes its own Image, covers it with a sky gradient, then adds nebulae, stars,
// hills and, where wanted, planets and floating bubbles. The helpers paint straight onto the image
// they are given, so the order of calls is the order of depth. backgroundJobs wraps the scenes in
// jobs that share no image or random state, and the seeds are fixed, so the order in which jobs
// run does not change a picture.
constexpr int kW = 768, kH = 1365;

// Stop 0 is the top row and stop 1 the bottom. It covers the whole image, so it has to come before
// the other layers.
void sky(Image& img, std::vector<Stop> stops) {
    fill(img, rect(0, 0, float(img.width()), float(img.height())),
         linear({0, 0}, {0, float(img.height())}, std::move(stops)));
}

// Noise at or below the cut gives zero alpha, which leaves clear sky between clouds; the rest is
// stretched back to start from 0. With strength 0.35, noise of 0.725 gives (0.725 - 0.45) / 0.55 *
// 0.35 = 0.175. A larger scale makes wider clouds.
void nebula(Image& img, Rgba colour, float scale, float strength, uint32_t seed) {
    const float cut = 0.45f;
    fill(img, rect(0, 0, float(img.width()), float(img.height())), [=](Vec p) {
        const float n = fractalNoise(p.x / scale, p.y / scale, seed, 5);
        return withAlpha(colour, std::max(0.0f, n - cut) / (1 - cut) * strength);
    });
}

// The default maxY is cut down to the image height, so stars then fall anywhere. Every star takes
// its random numbers in the same order, so adding or moving a draw changes all the stars after it.
void stars(Image& img, int count, uint32_t seed, float maxY = 1e9f) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const Vec p{rng.range(0, float(img.width())), rng.range(0, std::min(maxY, float(img.height())))};
        const float r = rng.unit() < 0.92f ? rng.range(0.5f, 1.3f) : rng.range(1.6f, 2.6f);
        const float a = rng.range(0.35f, 1.0f);
        // Radii come from 0.5 to 1.3 or from 1.6 to 2.6, so 1.5 falls in the gap and picks out
        // just the larger group.
        if (r > 1.5f) {
            glow(img, circle(p, r), withAlpha(hex(0xbfe0ff), a * 0.7f), r * 2, Blend::Add);
            fill(img, star(p, r * 3, r * 0.5f, 4), withAlpha(kWhite, a * 0.8f));
        }
        fill(img, circle(p, r), withAlpha(kWhite, a));
    }
}

// A ridge of rounded hills whose tops wander around baseY.
void hills(Image& img, float baseY, float amplitude, std::vector<Stop> colours, uint32_t seed, float bumpWidth = 160) {
    // The outline starts and ends 10 pixels outside the picture, which keeps its sides and bottom
    // edge out of view. Crest height is baseY + amplitude * (1 - 2 * noise): for 1000 and 60,
    // noise of 0.5 gives 1000 and noise of 1 gives 940.
    std::vector<Vec> pts{{-10, float(img.height()) + 10}};
    for (float x = -10; x <= float(img.width()) + 10; x += 8)
        pts.push_back({x, baseY - amplitude * fractalNoise(x / bumpWidth, 0.5f, seed, 3) * 2 + amplitude});
    pts.push_back({float(img.width()) + 10, float(img.height()) + 10});
    fill(img, polygon(pts), linear({0, baseY - amplitude}, {0, float(img.height())}, std::move(colours)));
}

void bubblesFloating(Image& img, int count, uint32_t seed, float opacity) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const Vec p{rng.range(0, float(img.width())), rng.range(0, float(img.height()))};
        const float r = rng.range(8, 34);
        // Nearly clear in the middle and brightest at the rim, like a soap film. Opacity scales
        // every stop, so 0.6 turns the rim's 0.45 into 0.27.
        fill(img, circle(p, r),
             radial(p, r,
                    {{0, withAlpha(hex(0xbff0ff), 0.04f * opacity)},
                     {0.85f, withAlpha(hex(0xbff0ff), 0.15f * opacity)},
                     {1, withAlpha(kWhite, 0.45f * opacity)}}));
        fill(img, ellipse({p.x - r * 0.35f, p.y - r * 0.4f}, r * 0.25f, r * 0.15f), withAlpha(kWhite, 0.6f * opacity));
    }
}

void planetDisc(Image& img, Vec c, float r, Rgba colour, bool ring) {
    glow(img, circle(c, r), withAlpha(colour, 0.4f), r * 0.3f, Blend::Add);
    // The gradient is centred up and left of the disc, which puts the light there. The far edge is
    // about 1.57r from that point, or 0.78 along the 2r gradient, so the darkest stop is never
    // quite reached.
    fill(img, circle(c, r),
         radial({c.x - r * 0.4f, c.y - r * 0.4f}, r * 2,
                {{0, shade(colour, 0.4f)}, {0.5f, colour}, {1, shade(colour, -0.8f)}}));
    if (ring)
        stroke(img, rotated(ellipse(c, r * 1.7f, r * 0.4f), c, -15), r * 0.12f, withAlpha(shade(colour, 0.5f), 0.8f));
}

Image gameplaySky(int variant) {
    Image img(kW, kH);
    if (variant == 1) {
        sky(img, {{0, hex(0x0b0d2e)}, {0.55f, hex(0x1d2a6a)}, {1, hex(0x3a4fa0)}});
        nebula(img, hex(0x6a4fd8), 260, 0.35f, 1);
        nebula(img, hex(0x2fb0d8), 180, 0.2f, 2);
    } else {
        sky(img, {{0, hex(0x1a0a2e)}, {0.55f, hex(0x3a1a5a)}, {1, hex(0x7a3a7a)}});
        nebula(img, hex(0xff6ab0), 240, 0.28f, 3);
        nebula(img, hex(0x5ad8c8), 200, 0.18f, 4);
    }
    // The variant is part of the seed, so the two skies get different stars, and below them
    // different ridges.
    stars(img, 260, 10u + uint32_t(variant));
    planetDisc(img, variant == 1 ? Vec{640, 220} : Vec{130, 260}, variant == 1 ? 46 : 36,
               variant == 1 ? hex(0xff9a5a) : hex(0x5ad8ff), variant == 1);
    // Hills stay low and dark so the bubbles and portals read clearly.
    const Rgba far = variant == 1 ? hex(0x27306e) : hex(0x4a2266);
    const Rgba near = variant == 1 ? hex(0x141a44) : hex(0x2a1240);
    // The far ridge goes first so the near one overlaps it. Its slightly clear crest lets some sky
    // through, which adds haze.
    hills(img, 1130, 40, {{0, withAlpha(far, 0.9f)}, {1, far}}, 20u + uint32_t(variant), 200);
    hills(img, 1210, 36, {{0, near}, {1, shade(near, -0.4f)}}, 30u + uint32_t(variant), 140);
    return img;
}

// Loading and main page: a brighter fantasy landscape with floating bubbles.
Image titleScene(uint32_t seed) {
    Image img(kW, kH);
    sky(img, {{0, hex(0x120a3a)}, {0.45f, hex(0x3a2a8a)}, {0.75f, hex(0x9a4ab0)}, {1, hex(0xff9ab0)}});
    nebula(img, hex(0x7ad8ff), 220, 0.3f, seed);
    nebula(img, hex(0xff7ad0), 300, 0.25f, seed + 1);
    // Stars stop at y 900, above the highest crest the first ridge can reach, 1000 - 60 = 940.
    stars(img, 300, seed + 2, 900);
    planetDisc(img, {600, 330}, 90, hex(0xffb05a), true);
    planetDisc(img, {140, 560}, 40, hex(0x6affd0), false);
    hills(img, 1000, 60, {{0, hex(0x7a4ab8)}, {1, hex(0x4a2a80)}}, seed + 3, 220);
    hills(img, 1110, 50, {{0, hex(0x4a2a90)}, {1, hex(0x2a1660)}}, seed + 4, 170);
    hills(img, 1220, 40, {{0, hex(0x2a1660)}, {1, hex(0x140a3a)}}, seed + 5, 120);
    // Drawn last, so the bubbles float in front of the hills as well as the sky.
    bubblesFloating(img, 26, seed + 6, 1.0f);
    return img;
}

// The world map behind the scrolling planets: deep space that drifts in
// colour from bottom (first planet) to top (last).
Image planetMap() {
    Image img(768, 3200);
    sky(img, {{0, hex(0x2a0a3a)}, {0.3f, hex(0x141a5a)}, {0.65f, hex(0x0a2a4a)}, {1, hex(0x0e0a2a)}});
    nebula(img, hex(0xff6ab0), 300, 0.3f, 71);
    nebula(img, hex(0x5ad8ff), 260, 0.28f, 72);
    nebula(img, hex(0xb48aff), 200, 0.2f, 73);
    // About 0.44 stars a row, against 0.19 in the gameplay skies, so the map looks denser at the
    // same width.
    stars(img, 1400, 74);
    bubblesFloating(img, 40, 75, 0.6f);
    return img;
}

Image levelPage() {
    Image img(kW, kH);
    sky(img, {{0, hex(0x0e1446)}, {0.6f, hex(0x2a2a7a)}, {1, hex(0x4a3a9a)}});
    nebula(img, hex(0x5ad8ff), 240, 0.25f, 81);
    nebula(img, hex(0xff8ad0), 280, 0.2f, 82);
    stars(img, 320, 83);
    hills(img, 1250, 30, {{0, hex(0x2a1a66)}, {1, hex(0x140a3a)}}, 84, 150);
    return img;
}

}  // namespace

std::vector<ArtJob> backgroundJobs() {
    // One job a picture: these are the largest and slowest pictures drawn.
    return {
        [](ArtContext& ctx) { ctx.out.writeJpeg("bg1.jpg", gameplaySky(1)); },
        [](ArtContext& ctx) { ctx.out.writeJpeg("bg2.jpg", gameplaySky(2)); },
        [](ArtContext& ctx) {
            // Painted once and written under two names, so both files show the same scene and the
            // slow drawing is not repeated.
            const Image title = titleScene(90);
            ctx.out.writeJpeg("res/bg.jpg", title);
            ctx.out.writeJpeg("mainpage.jpg", title);
        },
        [](ArtContext& ctx) { ctx.out.writeJpeg("res/planetpagebg.jpg", planetMap()); },
        [](ArtContext& ctx) { ctx.out.writeJpeg("Locked/LevelPage.jpg", levelPage()); },
    };
}

}  // namespace ag
