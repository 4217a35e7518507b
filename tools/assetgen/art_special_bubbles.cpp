// Special bubbles that fill one cell: each shows what it does.

#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace ag {
namespace {

// The balls below follow this centre and radius, but bands, rivets, cracks and the flame use
// literal pixel coordinates around x 28, so changing these constants would not move them.
constexpr Vec C = kBubbleCentre;
constexpr float R = kBubbleRadius;

Image blank() { return Image(kBubbleSize, kBubbleSize); }

// Two colours mixed by fractal noise, for stone, ice and similar surfaces.
Paint mottled(Rgba a, Rgba b, float featureSize, uint32_t seed) {
    // Captures by value, so the returned paint stays usable after this call ends. Coordinates are
    // divided by featureSize, so a larger value stretches the pattern: at 7, moving 14 pixels
    // crosses two noise units.
    return [=](Vec p) { return mix(a, b, fractalNoise(p.x / featureSize, p.y / featureSize, seed)); };
}

// Stacks layers, each over the last: texture, shading, cracks, spots, rim, gloss. The shading uses
// Blend::Atop, which recolours what is there and leaves alpha alone; with Over, a half-covered
// edge pixel would gain alpha from the second circle and the edge would harden.
Image stone() {
    Image img = blank();
    fill(img, circle(C, R), mottled(hex(0x9aa0a8), hex(0x5f6670), 7, 11));
    // Shading over the texture: light from the upper left.
    fill(img, circle(C, R),
         radial({C.x - 9, C.y - 11}, R * 1.6f,
                {{0, withAlpha(kWhite, 0.35f)},
                 {0.45f, withAlpha(kWhite, 0)},
                 {0.8f, withAlpha(kBlack, 0.25f)},
                 {1, withAlpha(kBlack, 0.55f)}}),
         {1.0f, Blend::Atop});
    // Chiselled facets and cracks.
    const std::vector<std::vector<Vec>> cracks{
        {{14, 22}, {22, 26}, {26, 34}, {35, 37}}, {{36, 14}, {33, 22}, {40, 28}}, {{20, 42}, {27, 40}, {30, 46}}};
    for (const auto& c : cracks) {
        // The dark stroke goes down first, then a pale line shifted right and down by about a
        // pixel. The lit edge faces the upper-left light, so the crack reads as a groove.
        stroke(img, strokePath(c, 0.1f), 2.2f, withAlpha(hex(0x30353c), 0.85f));
        fill(img, moved(strokePath(c, 1.0f), {0.8f, 1.0f}), withAlpha(kWhite, 0.25f));
    }
    for (Vec spot : {Vec{18, 34}, Vec{38, 38}, Vec{30, 16}})
        fill(img, circle(spot, 2.2f), withAlpha(hex(0x454b53), 0.7f), {1, Blend::Over, 1.5f});
    stroke(img, circle(C, R - 0.7f), 1.6f, withAlpha(hex(0x2d3238), 0.9f));
    glossHighlight(img, C, R, 0.45f);
    return img;
}

Image wood(bool cracked) {
    Image img = blank();
    const Vec knot{20, 33};
    Paint grain = [knot](Vec p) {
        // Rings come from the distance to the knot, bent by noise so they are not perfect circles.
        // The sine repeats every 2*pi/1.25, about 5 units of d. Where it is zero, ring is 0.5 and
        // the mix is 0.375; the 0.75 factor keeps the darkest grain short of the second colour.
        const float d = length(p - knot) + fractalNoise(p.x / 9, p.y / 9, 5) * 6;
        const float ring = 0.5f + 0.5f * std::sin(d * 1.25f);
        return mix(hex(0xc98a4b), hex(0x8a5326), ring * 0.75f);
    };
    fill(img, circle(C, R), grain);
    fill(img, circle(C, R),
         radial(
             {C.x - 9, C.y - 11}, R * 1.6f,
             {{0, withAlpha(hex(0xffe0b0), 0.4f)}, {0.5f, withAlpha(kWhite, 0)}, {1, withAlpha(hex(0x2a1405), 0.6f)}}),
         {1.0f, Blend::Atop});
    // Iron band across the middle keeps it looking like a barrel-hard ball.
    const Shape band = intersect(circle(C, R), rect(0, 24.5f, 56, 7));
    // The band covers y 24.5 to 31.5 and is clipped by the circle, so its ends follow the ball.
    // The gradient runs from 24 to 32 and so spans the full height of the metal.
    fill(img, band, linear({0, 24}, {0, 32}, {{0, hex(0x9aa3ad)}, {0.5f, hex(0x5c636c)}, {1, hex(0x3b4047)}}));
    for (float x : {10.0f, 28.0f, 46.0f}) fill(img, circle({x, 28}, 1.6f), hex(0xd8dde2));
    // The splits are the only difference between the two pictures, so ball, grain and band line up
    // exactly. They are painted after the band, but the upper paths end by y 24 and the lower ones
    // start at 32 or below, so the cracks seem to pass behind the iron.
    if (cracked) {
        const std::vector<std::vector<Vec>> splits{{{26, 4}, {29, 12}, {25, 18}, {30, 24}},
                                                   {{30, 32}, {26, 39}, {31, 45}, {28, 53}},
                                                   {{44, 12}, {38, 18}, {40, 23}},
                                                   {{8, 38}, {15, 40}, {19, 47}}};
        for (const auto& s : splits) {
            stroke(img, strokePath(s, 0.1f), 2.8f, hex(0x2b1406));
            fill(img, moved(strokePath(s, 0.8f), {1.2f, 0.6f}), withAlpha(hex(0xf0c890), 0.6f));
        }
    }
    stroke(img, circle(C, R - 0.7f), 1.6f, withAlpha(hex(0x3a1d08), 0.9f));
    glossHighlight(img, C, R, 0.5f);
    return img;
}

Image gearBubble() {
    Image img = blank();
    glossyBall(img, C, R, hex(0x51606e), 0.0f);
    const Shape g = gear(C, 22, 17.5f, 6, 12);
    // The shadow must precede the gear fill, which then covers all but the part that falls outside
    // the gear.
    shadow(img, g, {1, 2}, 2, withAlpha(kBlack, 0.6f));
    fill(img, g,
         linear({C.x - 20, C.y - 20}, {C.x + 20, C.y + 20},
                {{0, hex(0xffe7a0)}, {0.45f, hex(0xe0a23a)}, {1, hex(0x8c5514)}}));
    stroke(img, g, 1.2f, withAlpha(hex(0x5a3408), 0.9f));
    fill(img, outline(circle(C, 11), 3), withAlpha(hex(0x8c5514), 0.7f));
    for (int i = 0; i < 6; ++i) fill(img, circle(polar(C, 13.5f, float(i) * 60 + 30), 1.6f), hex(0x6b3e0c));
    fill(img, circle(C, 6), hex(0x2c333b));
    fill(img, circle(C, 3.5f), hex(0xb9c2cc));
    glossHighlight(img, C, R, 0.6f);
    return img;
}

Image rowEliminator() {
    Image img = blank();
    glossyBall(img, C, R, hex(0x3a2fb8), 0.0f);
    // A bolt lying across the row with arrow heads at both ends: clears sideways.
    const Shape bolt = polygon({{8, 28},
                                {16, 21},
                                {16, 25},
                                {26, 22},
                                {30, 27},
                                {40, 24},
                                {40, 21},
                                {48, 28},
                                {40, 35},
                                {40, 31},
                                {30, 34},
                                {26, 29},
                                {16, 33},
                                {16, 35}});
    glow(img, bolt, withAlpha(hex(0x7ff3ff), 0.8f), 3.0f, Blend::Add);
    // The bolt grown by one pixel is filled dark, then the bolt itself covers the middle, leaving
    // a one-pixel border. Swapping the two fills would hide the bolt.
    fill(img, grown(bolt, 1.0f), hex(0x6b3c00));
    fill(img, bolt, linear({0, 20}, {0, 36}, {{0, hex(0xfffbd0)}, {1, hex(0xffc21a)}}));
    glossHighlight(img, C, R, 0.8f);
    return img;
}

Image cannonBall() {
    Image img = blank();
    glossyBall(img, C, R, hex(0x4a5058), 0.0f);
    fill(img, intersect(circle(C, R - 1), rect(0, 24, 56, 8)),
         linear({0, 24}, {0, 32}, {{0, hex(0xd4a84a)}, {1, hex(0x7a5614)}}));
    for (float x : {9.0f, 19.0f, 28.0f, 37.0f, 47.0f}) fill(img, circle({x, 28}, 1.5f), hex(0xfff0c0));
    // A little flame: it is a cannon shell.
    const Shape flame = polygon({{28, 8}, {33, 15}, {31, 21}, {28, 19}, {25, 21}, {23, 15}});
    fill(img, grown(flame, 0.8f), hex(0x7a2200));
    fill(img, flame, linear({0, 8}, {0, 21}, {{0, hex(0xffee70)}, {1, hex(0xff5a1a)}}));
    glossHighlight(img, C, R, 0.7f);
    return img;
}

Image rainbow() {
    Image img = blank();
    glossyBall(img, C, R, hex(0x8fd6ff), 0.0f);
    const uint32_t bands[] = {0xff3b3b, 0xff9a1f, 0xffe12a, 0x45d14f, 0x2f8cff, 0x8e4ee0};
    const Shape ball = circle(C, R - 1.5f);
    for (int i = 0; i < 6; ++i) {
        // Radii step 20, 17, 14, 11, 8, 5 while each ring is 3.1 wide, so neighbours overlap by
        // 0.1 and no ball colour shows between them. The rectangle keeps what lies above y 36.5,
        // turning full rings about {28, 36} into arches.
        const float r = 20.0f - float(i) * 3.0f;
        fill(img, intersect(ball, intersect(outline(circle({28, 36}, r), 3.1f), rect(0, 0, 56, 36.5f))), hex(bands[i]));
    }
    // Clouds at both feet of the arc.
    for (Vec c : {Vec{12, 37}, Vec{44, 37}}) {
        // The puffs sit 16 pixels either side of x 28 and are painted after the bands to hide the
        // outer ends: radii 20 and 17 come down at x 8 and 11 on the left.
        fill(img, unite(circle(c, 5), unite(circle({c.x - 4, c.y + 2}, 3.5f), circle({c.x + 4, c.y + 2}, 3.5f))),
             kWhite);
    }
    glossHighlight(img, C, R, 0.9f);
    return img;
}

Image question(const FontFace& bold) {
    Image img = blank();
    glossyBall(img, C, R, hex(0x7d5ad0), 0.0f);
    drawText(img, bold, "?", {28.5f, 29.5f},
             {.size = 38,
              .top = kWhite,
              .bottom = hex(0xe6dcff),
              .outline = 2.2f,
              .outlineColour = hex(0x35206e),
              .shadowOffset = {1, 2},
              .shadowColour = withAlpha(kBlack, 0.4f)});
    glossHighlight(img, C, R, 0.9f);
    return img;
}

Image spelled() {
    Image img = blank();
    glossyBall(img, C, R, hex(0x4b1c7a), 0.0f);
    // The first and last stops share one colour, so no seam shows where the sweep closes.
    fill(img, circle(C, R - 2),
         conic(C, 0,
               {{0, withAlpha(hex(0xff5de0), 0.35f)},
                {0.33f, withAlpha(hex(0x5de0ff), 0.35f)},
                {0.66f, withAlpha(hex(0xffe35d), 0.35f)},
                {1, withAlpha(hex(0xff5de0), 0.35f)}}),
         {1.0f, Blend::Atop});
    const Shape rune = outline(star(C, 15, 6, 5), 2.2f);
    glow(img, star(C, 15, 6, 5), withAlpha(hex(0xffd86b), 0.6f), 3, Blend::Add);
    fill(img, rune, hex(0xffe58a));
    fill(img, outline(circle(C, 17.5f), 1.4f), withAlpha(hex(0xffe58a), 0.8f));
    for (int i = 0; i < 5; ++i) fill(img, star(polar(C, 21.5f, float(i) * 72 - 54), 2.6f, 1.0f, 4), kWhite);
    glossHighlight(img, C, R, 0.8f);
    return img;
}

Image frozen() {
    Image img = blank();
    fill(img, circle(C, R), mottled(hex(0xd6f3ff), hex(0x7cc4ec), 6, 23));
    fill(img, circle(C, R),
         radial({C.x - 8, C.y - 10}, R * 1.6f,
                {{0, withAlpha(kWhite, 0.55f)}, {0.5f, withAlpha(kWhite, 0)}, {1, withAlpha(hex(0x1d5f99), 0.55f)}}),
         {1.0f, Blend::Atop});
    // Crystal facets.
    const std::vector<std::vector<Vec>> facets{{{10, 18}, {20, 10}, {24, 22}},
                                               {{34, 8}, {46, 18}, {36, 22}},
                                               {{12, 38}, {22, 30}, {26, 44}},
                                               {{36, 34}, {48, 34}, {40, 46}}};
    for (const auto& f : facets) fill(img, polygon(f), withAlpha(kWhite, 0.28f));
    // Snowflake.
    for (int i = 0; i < 3; ++i) {
        const float a = float(i) * 60;
        // Each capsule runs through the centre from angle a to a + 180, so three of them at 0, 60
        // and 120 degrees make all six arms.
        stroke(img, capsule(polar(C, 12, a), polar(C, 12, a + 180), 0.1f), 2.4f, withAlpha(kWhite, 0.95f));
        for (int s : {-1, 1}) {
            // s picks the end of the arm: 1 for angle a, -1 for the opposite one. Two barbs 4 long
            // leave the arm at radius 8 of 12, at 45 degrees either side of the outward direction,
            // giving 3 * 2 * 2 = 12 barbs.
            const Vec tip = polar(C, 8, a + (s < 0 ? 180 : 0));
            stroke(img, capsule(tip, polar(tip, 4, a + (s < 0 ? 180 : 0) + 45), 0.1f), 1.8f, withAlpha(kWhite, 0.95f));
            stroke(img, capsule(tip, polar(tip, 4, a + (s < 0 ? 180 : 0) - 45), 0.1f), 1.8f, withAlpha(kWhite, 0.95f));
        }
    }
    stroke(img, circle(C, R - 0.7f), 1.6f, withAlpha(hex(0x3f86c2), 0.9f));
    glossHighlight(img, C, R, 1.0f);
    return img;
}

Image cageBackdrop() {
    Image img = blank();
    fill(img, circle(C, R - 1), radial({28, 30}, R, {{0, hex(0xfff4fb)}, {0.6f, hex(0xffd3ec)}, {1, hex(0xb7a4f0)}}));
    // Cage bars only on the rim, so the bunny inside stays in view.
    const Shape rim = subtract(circle(C, R - 1), circle(C, R - 6));
    // Sixteen spokes at 22.5 degrees close the full turn. Each runs from the centre out to 40, and
    // the intersection keeps just the part between R - 6 and R - 1.
    for (int i = 0; i < 16; ++i)
        fill(img, intersect(rim, capsule(C, polar(C, 40, float(i) * 22.5f), 2.0f)), withAlpha(hex(0x8b7fc9), 0.9f));
    stroke(img, circle(C, R - 6), 1.6f, withAlpha(hex(0x9a8fd6), 0.9f));
    return img;
}

}  // namespace

Image glassShell() {
    Image img = blank();
    // No solid ball lies underneath: alpha climbs from 0.06 at the centre to 0.7 at the edge, so
    // what is behind the shell shows through the middle.
    fill(img, circle(C, R),
         radial(C, R,
                {{0, withAlpha(hex(0xe8fbff), 0.06f)},
                 {0.7f, withAlpha(hex(0xc8f0ff), 0.16f)},
                 {0.93f, withAlpha(hex(0xb8e8ff), 0.45f)},
                 {1, withAlpha(hex(0xffffff), 0.7f)}}));
    stroke(img, circle(C, R - 0.8f), 1.6f, withAlpha(hex(0x6fa8c8), 0.75f));
    stroke(img, circle(C, R - 2.6f), 1.0f, withAlpha(kWhite, 0.45f));
    glossHighlight(img, C, R, 1.0f);
    return img;
}

// Each picture is stored under a frame name that can differ from its builder's, as stone() is
// stored as hurdlebubble.png. Renaming a builder leaves the sheet alone; renaming a frame does
// not.
void drawSpecialBubbles(ArtContext& ctx) {
    Output& o = ctx.out;
    o.addFrame(sheets::kBubbles, "hurdlebubble.png", stone());
    o.addFrame(sheets::kBubbles, "emptybubble.png", glassShell());
    o.addFrame(sheets::kBubbles, "wheel1.png", gearBubble());
    o.addFrame(sheets::kBubbles, "wood.png", wood(false));
    o.addFrame(sheets::kBubbles, "wood_crack.png", wood(true));
    o.addFrame(sheets::kBubbles, "r1.png", rowEliminator());
    o.addFrame(sheets::kBubbles, "cannonbomb.png", cannonBall());
    o.addFrame(sheets::kBubbles, "rainbow.png", rainbow());
    o.addFrame(sheets::kBubbles, "question.png", question(ctx.fonts.bold));
    o.addFrame(sheets::kBubbles, "spelled.png", spelled());
    o.addFrame(sheets::kBubbles, "freezed.png", frozen());
    o.addFrame(sheets::kBubbles, "blur.png", cageBackdrop());
}

}  // namespace ag
