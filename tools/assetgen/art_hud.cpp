// The heads-up display of a level: top panel, score bar and its star marks,
// score and target panels, the side glass, the vine, the aim dot and the
// out-of-moves banner.

#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace ag {
namespace {

// Paints the fixed pictures of the level screen, each by one function on a canvas of its own size,
// with layers going from back to front. drawHud calls them and passes the results on under the
// names they are looked up by. Scattered details such as stars, bubbles and leaves come from
// random generators with fixed seeds, so each run of the tool gives the same pictures.
const PanelLook kHudLook{hex(0x3d2a7a), hex(0x24185a), hex(0xb59cff), 4, 18};

Image topPanel() {
    // Wider than the screen's top edge would need: it hangs 28 units down
    // from the top and its upper part lies off screen.
    Image img(768, 84);
    // The body reaches past the left, right and top of the canvas, so only its lower edge and that
    // edge's outline are visible. It ends at y = 78, which leaves 6 pixels for the shadow.
    const Shape body = roundRect(-30, -40, 828, 118, 30);
    shadow(img, body, {0, 4}, 6, withAlpha(kBlack, 0.5f));
    fill(img, body, linear({0, 0}, {0, 78}, {{0, hex(0x2a1d5c)}, {1, hex(0x4a3596)}}));
    stroke(img, body, 3, hex(0xb59cff));
    stroke(img, grown(body, -4), 1.2f, withAlpha(kWhite, 0.25f));
    // Faint stars on the panel.
    Rng rng(8);
    for (int i = 0; i < 40; ++i)
        fill(img, circle({rng.range(10, 758), rng.range(6, 70)}, rng.range(0.6f, 1.4f)),
             withAlpha(kWhite, rng.range(0.2f, 0.6f)));
    return img;
}

Image barBase() {
    Image img(260, 30);
    const Shape s = roundRect(1, 1, 258, 28, 14);
    fill(img, s, hex(0x160e33));
    innerShade(img, s, 5, withAlpha(kBlack, 0.6f), {0, 2});
    stroke(img, s, 2, hex(0xc8b6ff));
    return img;
}

Image barTop() {
    // Four pixels narrower on each side than the base and five lower at top and bottom when
    // centred on it, so the base's rim stays visible around the filling.
    Image img(252, 20);
    // Used twice: for the golden fill and to cut the slanted stripes, which start and end beyond
    // the canvas, to the rounded ends.
    const Shape s = roundRect(0, 0, 252, 20, 10);
    fill(img, s, linear({0, 0}, {0, 20}, {{0, hex(0xfff1a0)}, {0.45f, hex(0xffc21f)}, {1, hex(0xe0780a)}}));
    fill(img, roundRect(6, 2, 240, 6, 3), withAlpha(kWhite, 0.55f));
    // Diagonal stripes, like a candy bar.
    for (float x = -20; x < 260; x += 18)
        fill(img, intersect(s, polygon({{x, 20}, {x + 8, 20}, {x + 18, 0}, {x + 10, 0}})), withAlpha(kWhite, 0.16f));
    return img;
}

Image scorePanel() {
    Image img(220, 64);
    panel(img, 4, 4, 212, 54, kHudLook);
    return img;
}

Image atomSymbol() {
    Image img(44, 44);
    const Vec c{22, 22};
    // An ellipse looks the same after half a turn, so three of them 60 degrees apart spread evenly
    // over the circle. The ball is drawn afterwards and covers their crossing.
    for (float t : {0.0f, 60.0f, 120.0f}) stroke(img, rotated(ellipse(c, 19, 7), c, t), 2.2f, hex(0x9fffe8));
    glossyBall(img, c, 7, hex(0x22d39a));
    for (float a : {20.0f, 140.0f, 260.0f}) fill(img, circle(polar(c, 16, a), 2.6f), hex(0xfff27a));
    return img;
}

Image starMark() {
    Image img(30, 30);
    goldStar(img, {15, 15.5f}, 13, false);
    // The star beneath is the unfilled form; this thin gold line makes its outline stand out.
    stroke(img, star({15, 15.5f}, 13, 6.2f, 5), 1.2f, withAlpha(hex(0xffd75a), 0.7f));
    return img;
}

Image starFull() {
    Image img(34, 34);
    goldStar(img, {17, 17.5f}, 15, true);
    return img;
}

// The right-hand side glass; the left one is the same picture flipped.
// Drawn at scale 2 and 80/255 opacity, so it is painted bright.
Image sideGlass() {
    Image img(64, 700);
    // The colour changes only from left to right, with the bright edge on the left.
    fill(img, rect(0, 0, 64, 700),
         linear({0, 0}, {64, 0}, {{0, hex(0x8fd8ff)}, {0.25f, hex(0x4a78d8)}, {1, hex(0x2a2a7a)}}));
    fill(img, rect(0, 0, 4, 700), kWhite);
    fill(img, rect(6, 0, 2, 700), withAlpha(kWhite, 0.6f));
    Rng rng(19);
    for (int i = 0; i < 26; ++i) {
        // Starting at x = 16 with a radius of at most 6, the bubbles keep clear of the two bright
        // lines, which end at 8.
        const Vec p{rng.range(16, 60), rng.range(0, 700)};
        fill(img, circle(p, rng.range(2, 6)), withAlpha(kWhite, 0.5f));
    }
    return img;
}

Image vine() {
    Image img(768, 48);
    std::vector<Vec> stem;
    // 33 points, 24 apart, cover exactly the 768 pixels of the width, so the vine runs from edge
    // to edge.
    for (int k = 0; k <= 32; ++k) stem.push_back({float(k) * 24, 12 + std::sin(float(k) * 0.9f) * 5});
    fill(img, moved(strokePath(stem, 7), {0, 2}), withAlpha(kBlack, 0.35f), {1, Blend::Over, 3});
    fill(img, strokePath(stem, 7), hex(0x3f8a2a));
    fill(img, moved(strokePath(stem, 2), {0, -1.5f}), withAlpha(hex(0xb6f07a), 0.7f));
    Rng rng(4);
    // Leaves out the two end points, where a leaf would be cut by the edge. The leaves alternate
    // between the two sides, 20 to 45 degrees off the middle direction.
    for (int k = 1; k < 32; ++k) {
        const Vec at = stem[size_t(k)];
        const float side = k % 2 ? 1.0f : -1.0f;
        const float angle = 90 + side * rng.range(20, 45);
        const Vec tip = polar(at, rng.range(16, 26), angle);
        // The leaf is an ellipse centred halfway to the tip and turned along that line, so it
        // touches the stem at one end. Its width is two fifths of its length.
        const Vec mid = (at + tip) * 0.5f;
        const float len = length(tip - at);
        Shape leaf = rotated(ellipse(mid, len / 2, len / 5), mid, angle);
        fill(img, leaf, linear(at, tip, {{0, hex(0x2f7a1f)}, {1, hex(0x8ee05a)}}));
        stroke(img, capsule(at, tip, 0.1f), 1.0f, withAlpha(hex(0x1f4a12), 0.7f));
        // Flowers grow on points 5, 10 and so on up to 30, which makes six. They are drawn after
        // the leaf of the same point and lie on top of it.
        if (k % 5 == 0) {
            const Vec flower = polar(at, 6, -90);
            for (int p = 0; p < 5; ++p) fill(img, circle(polar(flower, 3.2f, float(p) * 72), 2.6f), hex(0xffb0da));
            fill(img, circle(flower, 2), hex(0xffe05a));
        }
    }
    return img;
}

Image aimDot() {
    Image img(12, 12);
    // Fades to nothing at the rim, so the dot has a soft halo; the small white disc keeps its
    // centre solid.
    fill(img, circle({6, 6}, 5.5f),
         radial({6, 6}, 5.5f, {{0, kWhite}, {0.5f, hex(0xd8f6ff)}, {1, withAlpha(hex(0x7fd8ff), 0.0f)}}));
    fill(img, circle({6, 6}, 2.6f), kWhite);
    return img;
}

Image outOfBubbles(const Fonts& f) {
    Image img(560, 300);
    panel(img, 10, 10, 540, 280, {hex(0x5b3aa8), hex(0x2e1d6a), hex(0xffd45a), 7, 36});
    // An empty cannon magazine: two hollow bubbles.
    for (float x : {230.0f, 330.0f}) {
        fill(img, circle({x, 200}, 30), withAlpha(hex(0x14103a), 0.8f));
        stroke(img, circle({x, 200}, 30), 3, withAlpha(hex(0xb59cff), 0.9f));
        // A second, wider and very faint stroke over the first gives the rim a glow.
        stroke(img, circle({x, 200}, 30), 6, withAlpha(hex(0xb59cff), 0.15f));
    }
    drawText(img, f.bold, "Out of Bubbles!", {280, 95},
             {.size = 50,
              .top = hex(0xfff6c8),
              .bottom = hex(0xffb42a),
              .outline = 4,
              .outlineColour = hex(0x4a1a05),
              .shadowOffset = {0, 4},
              .shadowColour = withAlpha(kBlack, 0.5f)});
    return img;
}

}  // namespace

// Most pictures go out through addFileAndFrame. The small star mark is added as a frame only,
// while the vine and the aim dot are written as plain PNG files. The names are the link to whoever
// loads them, so renaming one here needs the same change there.
void drawHud(ArtContext& ctx) {
    Output& o = ctx.out;
    o.addFileAndFrame(sheets::kPanels, "newPanels/top_panel.png", topPanel());
    o.addFileAndFrame(sheets::kPanels, "newPanels/bar_base.png", barBase());
    o.addFileAndFrame(sheets::kPanels, "newPanels/bar_top.png", barTop());
    o.addFileAndFrame(sheets::kPanels, "newPanels/scorepanel.png", scorePanel());
    o.addFileAndFrame(sheets::kPanels, "symbol.png", atomSymbol());
    o.addFrame(sheets::kPanels, "star1.png", starMark());
    o.addFileAndFrame(sheets::kPanels, "star.png", starFull());
    o.addFileAndFrame(sheets::kPanels, "rect.png", sideGlass());
    o.writePng("vine.png", vine());
    o.writePng("particle.png", aimDot());
    o.addFileAndFrame(sheets::kPanels, "Panel/out_of_bubbles.png", outOfBubbles(ctx.fonts));
}

}  // namespace ag
