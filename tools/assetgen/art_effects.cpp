// Effect animations: bubble burst, bomb explosion, lightning, cage blast and
// the glare of a hidden bubble being revealed.

#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace ag {
namespace {

// Paints effect animations frame by frame and registers each as a named sequence. drawEffects
// hands a painter to frames, which calls it once per frame, adds the picture to a sheet and
// collects its name; the list then becomes the animation. Most painters turn the frame index into
// a time t from 0 to 1, which needs at least two frames, and derive size and opacity from it. The
// easing here starts fast and slows down: halfway through the time, 0.5 gives 0.75 of the growth.
float ease(float t) { return 1 - (1 - t) * (1 - t); }

// A popping bubble: a thin ring flying apart into droplets.
Image burstFrame(int i, int n) {
    Image img(84, 84);
    const Vec c{42, 42};
    const float t = float(i) / float(n - 1);
    const float r = 20 + ease(t) * 20;
    // Fading with the square of t keeps the burst bright early on; at t = 1 it is 0, so the last
    // frame is empty.
    const float fade = 1 - t * t;
    // The ring shows only in the first half: with 8 frames, t is 3/7 = 0.43 in the fourth and 0.57
    // in the fifth, so it is drawn four times.
    if (t < 0.55f) {
        fill(img, circle(c, r),
             radial(c, r,
                    {{0, withAlpha(kWhite, 0)},
                     {0.75f, withAlpha(kWhite, 0.15f * fade)},
                     {1, withAlpha(kWhite, 0.55f * fade)}}));
        stroke(img, circle(c, r), 2.5f * (1 - t), withAlpha(kWhite, 0.9f * fade));
    }
    // The fixed seed gives each frame the same random numbers, so a droplet keeps its angle,
    // relative distance and base size and seems to fly. This holds only while every frame draws
    // the same count in the same order; a draw made in some frames only would make the droplets
    // jump.
    Rng rng(77);
    for (int k = 0; k < 12; ++k) {
        const float angle = float(k) * 30 + rng.range(-10, 10);
        const float dist = r * rng.range(0.8f, 1.15f);
        const float size = (2.6f + rng.range(0, 2.2f)) * (1 - t * 0.7f);
        const Vec p = polar(c, dist, angle);
        fill(img, circle(p, size), withAlpha(kWhite, 0.95f * fade), {1, Blend::Over, 1.2f});
        fill(img, circle({p.x - size * 0.3f, p.y - size * 0.3f}, size * 0.35f), withAlpha(hex(0xcff6ff), fade));
    }
    // A short flash in the first three frames, with radius 18, 14 and 10.
    if (i < 3) fill(img, star(c, 18 - float(i) * 4, 4, 4, 45), withAlpha(kWhite, 0.8f));
    return img;
}

// Billowing fire: noise-shaped blob growing from a hot core.
Image fireballFrame(int i, int n) {
    Image img(64, 64);
    const Vec c{32, 32};
    const float t = float(i) / float(n - 1);
    const float r = 8 + ease(t) * 22;
    constexpr uint32_t seed = 900;
    // A distance function that is negative inside the flame. The values are captured by copy,
    // since the function is kept in the shape and called later.
    Shape blob{[c, r, t](Vec p) {
                   const Vec d = p - c;
                   const float a = std::atan2(d.y, d.x);
                   // The noise is sampled along a circle, so the outline closes without a seam
                   // where atan2 jumps from 180 to -180 degrees. Adding t moves that circle
                   // through the noise and makes the edge roll from frame to frame.
                   const float wobble = fractalNoise(std::cos(a) * 2 + 3, std::sin(a) * 2 + t * 2, seed, 3);
                   // The edge lies at 0.75 r plus up to 0.45 r per unit of noise. The bounds of
                   // 1.3 r below hold it as long as the noise stays under about 1.22.
                   return length(d) - r * (0.75f + 0.45f * wobble);
               },
               {c.x - r * 1.3f, c.y - r * 1.3f, c.x + r * 1.3f, c.y + r * 1.3f}};
    glow(img, blob, withAlpha(hex(0xff7a1a), 0.7f), 4, Blend::Add);
    // The gradient ends at 1.2 r, so the darkest red appears only on the tongues that reach far
    // out. The charring that follows uses Atop, which keeps it on pixels already painted; its
    // strength grows from 0 at t = 0.5 to 0.7 at the end.
    fill(img, blob,
         radial(c, r * 1.2f, {{0, hex(0xfffbe0)}, {0.35f, hex(0xffe04a)}, {0.7f, hex(0xff8a1a)}, {1, hex(0xd9361a)}}));
    // Dark edges creep in as it burns out.
    if (t > 0.5f)
        fill(img, blob,
             radial(c, r * 1.2f,
                    {{0.4f, withAlpha(hex(0x5a2a1a), 0)}, {1, withAlpha(hex(0x3a2a2a), (t - 0.5f) * 1.4f)}}),
             {1, Blend::Atop});
    return img;
}

Image shockwaveFrame(int i, int n) {
    Image img(64, 64);
    const Vec c{32, 32};
    const float t = float(i) / float(n - 1);
    const float r = 12 + ease(t) * 18;
    const float fade = 1 - t;
    fill(img, circle(c, r),
         radial(c, r,
                {{0, withAlpha(hex(0xffe9a0), 0.35f * fade)},
                 {0.8f, withAlpha(hex(0xffffff), 0.2f * fade)},
                 {1, withAlpha(kWhite, 0.9f * fade)}}));
    stroke(img, circle(c, r), 3.0f * fade + 0.5f, withAlpha(kWhite, fade));
    // Same seed in each frame, as for the droplets, so each spark stays on its own ray while the
    // ring grows.
    Rng rng(31);
    for (int k = 0; k < 10; ++k) {
        const float a = float(k) * 36 + rng.range(-8, 8);
        const Vec p = polar(c, r * rng.range(0.6f, 1.0f), a);
        // The spark points outward from the centre and shrinks from 6 to 1 pixels as it fades.
        fill(img, capsule(p, polar(p, 5 * fade + 1, a), 2.0f), withAlpha(hex(0xffd050), fade));
    }
    return img;
}

Image smokeFrame(int i, int n) {
    Image img(64, 64);
    const float t = float(i) / float(n - 1);
    const float fade = 1 - t;
    // Angle, distance and radius are drawn in this order for each puff, the same in each frame, so
    // the puffs drift apart and do not flicker.
    Rng rng(55);
    for (int k = 0; k < 7; ++k) {
        const float a = float(k) * 51.4f + rng.range(-10, 10);
        const Vec p = polar({32, 32}, 8 + t * 14 + rng.range(0, 4), a);
        const float r = 7 + t * 6 + rng.range(0, 3);
        fill(img, circle({p.x, p.y - t * 4}, r),
             radial(p, r * 1.2f, {{0, withAlpha(hex(0x9a9aa6), 0.8f * fade)}, {1, withAlpha(hex(0x5a5a66), 0.0f)}}),
             {1, Blend::Over, 3});
    }
    return img;
}

// A lightning bolt across the width with forks; each frame a new bolt.
Image lightningFrame(int i, int n) {
    constexpr int W = 560, H = 100;
    Image img(W, H);
    // Here the seed depends on the frame, so each one shows a different bolt, yet a new run of the
    // tool draws the same ones again.
    Rng rng(uint64_t(1200 + i));
    // Full strength until the last three frames. With 10 frames, numbers 7, 8 and 9 get 0.75, 0.5
    // and 0.25, so the bolt is still faintly visible at the end.
    const float fade = i < n - 3 ? 1.0f : float(n - i) / 4.0f;
    std::vector<Vec> main;
    float y = 50;
    // 29 points, 20 pixels apart, reach from edge to edge. The height wanders by up to 12 per step
    // and is held between 20 and 80, which leaves room for the glow and the forks.
    for (int k = 0; k <= 28; ++k) {
        main.push_back({float(k) * float(W) / 28, y});
        y = std::clamp(y + rng.range(-12, 12), 20.0f, 80.0f);
    }
    auto bolt = [&](const std::vector<Vec>& pts, float width, float alpha) {
        // The line is first drawn in white on a layer of its own. That way its overlapping
        // segments form one shape, which is tinted twice: blurred and added as a blue glow, then
        // sharp as the pale core.
        Image layer(W, H);
        for (size_t k = 1; k < pts.size(); ++k) fill(layer, capsule(pts[k - 1], pts[k], width), kWhite);
        composite(img, blurred(tinted(layer, hex(0x5fb8ff)), 6), 0, 0, alpha * fade, Blend::Add);
        composite(img, tinted(layer, hex(0xeaffff)), 0, 0, alpha * fade);
    };
    bolt(main, 4.0f, 1.0f);
    for (int f = 0; f < 5; ++f) {
        // Stays within the 29 points of the main bolt, so the index is valid, and begins away from
        // the left edge.
        const size_t from = size_t(rng.integer(2, 25));
        std::vector<Vec> fork{main[from]};
        Vec p = main[from];
        // Chosen once per fork, so a fork keeps heading up or down and separates from the main
        // bolt.
        const float dir = rng.unit() < 0.5f ? -1 : 1;
        for (int k = 0; k < 5; ++k) {
            p = {p.x + rng.range(8, 18), std::clamp(p.y + dir * rng.range(3, 9), 4.0f, 96.0f)};
            fork.push_back(p);
        }
        bolt(fork, 2.0f, 0.8f);
    }
    return img;
}

// A ring of petals and sparkles bursting outward when a cage breaks.
Image blastFrame(int i, int n) {
    Image img(128, 128);
    const Vec c{64, 64};
    const float t = float(i) / float(n - 1);
    const float r = 14 + ease(t) * 46;
    const float fade = 1 - t * t;
    glow(img, circle(c, r * 0.6f), withAlpha(hex(0xfff2b0), 0.5f * (1 - t)), 10, Blend::Add);
    stroke(img, circle(c, r), 5 * (1 - t) + 1, withAlpha(hex(0xffd8f0), fade));
    for (int k = 0; k < 12; ++k) {
        // Twelve evenly spaced petals turn by 40 degrees over the animation. There is no
        // randomness here, so the frames fit together by formula alone.
        const float a = float(k) * 30 + t * 40;
        const Vec p = polar(c, r, a);
        const Rgba col = k % 2 ? hex(0xffd34a) : hex(0xff7ac8);
        fill(img, star(p, 7 * (1 - t * 0.5f), 2.6f * (1 - t * 0.5f), 4, a), withAlpha(col, fade));
    }
    for (int k = 0; k < 8; ++k) {
        const Vec p = polar(c, r * 0.6f, float(k) * 45 + 22);
        fill(img, circle(p, 3 * fade), withAlpha(kWhite, fade));
    }
    return img;
}

// The flash of a hidden bubble turning: rays that open, turn and fade.
Image glareFrame(int i, int n) {
    Image img(80, 80);
    const Vec c{40, 40};
    const float t = float(i) / float(n - 1);
    // Rises from 0 to 1 and falls back to 0, so the glare opens and closes; the first and last
    // frames are practically empty.
    const float grow = std::sin(t * 3.14159265f);
    glow(img, circle(c, 10 + grow * 10), withAlpha(hex(0xfff6c8), 0.8f * grow), 8, Blend::Add);
    fill(img, star(c, 12 + grow * 26, 3 + grow * 3, 4, t * 45), withAlpha(kWhite, 0.9f * grow));
    // The second star sits 45 degrees off the first and turns with it, so its rays fill the gaps
    // and eight show in all.
    fill(img, star(c, 8 + grow * 16, 2 + grow * 2, 4, 45 + t * 45), withAlpha(hex(0xfff0a0), 0.8f * grow));
    fill(img, circle(c, 4 + grow * 5), withAlpha(kWhite, grow));
    return img;
}

// Adds count frames to a sheet and appends their names to the caller's list. The first number
// affects only the names; the painter gets k from 0. With digits = 2 the names run from 01 to 08,
// with 0 they stay unpadded.
void frames(Output& o, const char* sheet, const std::string& stem, int first, int count, Image (*draw)(int, int),
            std::vector<std::string>& names, int digits = 0) {
    for (int k = 0; k < count; ++k) {
        std::string n = std::to_string(first + k);
        if (digits > 0 && int(n.size()) < digits) n = std::string(size_t(digits) - n.size(), '0') + n;
        names.push_back(stem + n + ".png");
        o.addFrame(sheet, names.back(), draw(k, count));
    }
}

}  // namespace

void drawEffects(ArtContext& ctx) {
    Output& o = ctx.out;
    std::vector<std::string> names;
    frames(o, sheets::kBurst, "bubblenewbirst", 1, 8, burstFrame, names, 2);
    o.addAnimation("bubbleburst", names, 0.035f);

    // The list is shared by all the animations here and frames only appends. Without clearing it,
    // the next animation would begin with the pictures of the last one.
    names.clear();
    frames(o, sheets::kExplosion, "boom", 1, 8, fireballFrame, names);
    o.addAnimation("BombExplosionAnimation", names, 0.04f);
    names.clear();
    frames(o, sheets::kExplosion, "ww", 1, 6, shockwaveFrame, names);
    o.addAnimation("ww", names, 0.035f);
    names.clear();
    frames(o, sheets::kExplosion, "boomsmoke", 1, 6, smokeFrame, names);
    o.addAnimation("BombExplosionAnimation1", names, 0.05f);

    names.clear();
    frames(o, sheets::kLightning, "newlightining", 0, 10, lightningFrame, names);
    o.addAnimation("newLightining", names, 0.05f);

    names.clear();
    frames(o, sheets::kBlast, "blastcircular", 0, 10, blastFrame, names);
    o.addAnimation("blastcircular", names, 0.04f);

    names.clear();
    frames(o, sheets::kGlare, "glare", 0, 8, glareFrame, names);
    o.addAnimation("hiddenExplode", names, 0.04f);
}

}  // namespace ag
