// Menu art: the icon, the title, the main page buttons, the level buttons
// and their star rows.

#include <string>

#include "tools/assetgen/art.h"

namespace ag {
namespace {

// The bunny in a bubble, drawn at `scale` with the 200-unit design's origin at
// `origin`: the loading screen's 200 px picture, and the desktop icons fitted
// whole (ears too) into squares of any size.
Image icon(int size, float scale = 1, Vec origin = {0, 0}) {
    Image img(size, size);
    // Turns design units into pixels. Lengths don't go through it, so each radius, offset and line
    // width below has to be multiplied by k, or it would keep its size while the rest scales.
    auto at = [&](float x, float y) { return Vec{origin.x + x * scale, origin.y + y * scale}; };
    const float k = scale;
    // With the default scale and origin the bubble of radius 80 spans x 20 to 180 and y 32 to 192.
    // The ear tips then rise above y 0 and are cut off by the picture's edge.
    const Vec c = at(100, 112);
    // Bunny ears behind the bubble.
    for (float s : {-1.0f, 1.0f}) {
        // s mirrors the ear about the middle. The root lies about 65 units from the bubble's
        // centre, inside its radius of 80, so the ball drawn later covers it.
        const Vec base{c.x + s * 30 * k, c.y - 58 * k};
        // Turning about the root rather than the ellipse's own centre keeps the ear attached while
        // its tip leans outwards. The pink inner ear must use the same pivot and angle.
        const Shape ear = rotated(ellipse({base.x, base.y - 26 * k}, 16 * k, 40 * k), base, s * 14);
        fill(img, ear, hex(0xffffff));
        stroke(img, ear, 2 * k, hex(0x8a6ab8));
        fill(img, rotated(ellipse({base.x, base.y - 24 * k}, 8 * k, 30 * k), base, s * 14), hex(0xffb0d0));
    }
    glow(img, circle(c, 80 * k), withAlpha(hex(0x7fe0ff), 0.6f), 10 * k);
    glossyBall(img, c, 80 * k, hex(0x3a8cff));
    // A face: it is a bunny in a bubble.
    for (float s : {-1.0f, 1.0f}) {
        fill(img, ellipse({c.x + s * 26 * k, c.y + 4 * k}, 9 * k, 12 * k), hex(0x1a1440));
        // The shift of -3 isn't multiplied by s, so both glints sit to the left of their pupils,
        // as light from one side would put them.
        fill(img, circle({c.x + (s * 26 - 3) * k, c.y}, 3.5f * k), kWhite);
        fill(img, ellipse({c.x + s * 44 * k, c.y + 24 * k}, 10 * k, 6 * k), withAlpha(hex(0xff8ac0), 0.7f));
    }
    fill(img, polygon({{c.x - 7 * k, c.y + 22 * k}, {c.x + 7 * k, c.y + 22 * k}, {c.x, c.y + 29 * k}}), hex(0xff6aa0));
    // The path itself is almost without width; the 3-unit stroke is what gives the mouth its
    // thickness.
    stroke(img, strokePath({{c.x - 12 * k, c.y + 36 * k}, {c.x, c.y + 42 * k}, {c.x + 12 * k, c.y + 36 * k}}, 0.1f * k),
           3 * k, hex(0x1a1440));
    // Drawn after the face, so the shine lies over it and the bunny seems to be inside the bubble.
    glossHighlight(img, c, 80 * k, 0.8f);
    return img;
}

Image title(const Fonts& f) {
    Image img(700, 240);
    // The 10 px outline and the shadow 10 px down take up room around the letters, so a larger
    // size or a longer word has to be checked against the 700 by 240 picture.
    const TextStyle big{.size = 128,
                        .top = hex(0xfff8d0),
                        .bottom = hex(0xffa62a),
                        .outline = 10,
                        .outlineColour = hex(0x3a1470),
                        .shadowOffset = {0, 10},
                        .shadowColour = withAlpha(kBlack, 0.45f),
                        .shadowBlur = 4};
    // A soft halo behind the word.
    glow(img, roundRect(60, 70, 580, 110, 55), withAlpha(hex(0xb48aff), 0.55f), 24);
    drawText(img, f.bold, "Quillmere", {350, 118}, big);
    // Bubbles playing around the letters.
    const Vec spots[] = {{52, 60}, {660, 70}, {620, 200}, {90, 196}, {350, 216}};
    // Paired with spots by index, and the loop below counts to 5, so all three change together.
    const int colours[] = {0, 5, 3, 7, 2};
    // The bubble under the word is smaller, radius 14, and ends at y 230 of 240. All are drawn
    // after the text and lie over any letter they touch.
    for (int i = 0; i < 5; ++i) glossyBall(img, spots[i], i == 4 ? 14 : 20, bubbleColour(colours[i]));
    return img;
}

enum class Glyph { Play, Heart, Shield, Note, NoteOff, Pause, Speaker, SpeakerOff, Back, Gear, Power };

Image roundButton(int size, Rgba base, Glyph g, const Fonts& f) {
    Image img(size, size);
    const Vec c{float(size) / 2, float(size) / 2 - 2};
    const float r = float(size) / 2 - 8;
    shadow(img, circle(c, r), {0, 5}, 6, withAlpha(kBlack, 0.5f));
    fill(img, circle(c, r + 3), shade(base, -0.55f));
    glossyBall(img, c, r, base, 0.0f);
    const Rgba ink = kWhite, edge = shade(base, -0.6f);
    auto icon = [&](const Shape& s) {
        shadow(img, s, {0, 3}, 2, withAlpha(edge, 0.6f));
        fill(img, grown(s, 3), edge);
        fill(img, s, ink);
    };
    const float u = r / 50;  // icon unit
    switch (g) {
        case Glyph::Play: {
            icon(grown(
                polygon({{c.x - 14 * u, c.y - 24 * u}, {c.x + 24 * u, c.y - 2 * u}, {c.x - 14 * u, c.y + 20 * u}}),
                4 * u));
            drawText(
                img, f.bold, "PLAY", {c.x, c.y + r * 0.62f},
                {.size = int(r * 0.3f), .top = kWhite, .bottom = hex(0xe8ffe0), .outline = 3, .outlineColour = edge});
            break;
        }
        case Glyph::Heart: icon(heart({c.x, c.y + 2 * u}, 56 * u)); break;
        case Glyph::Shield: {
            const Shape shield = polygon({{c.x - 22 * u, c.y - 22 * u},
                                          {c.x, c.y - 30 * u},
                                          {c.x + 22 * u, c.y - 22 * u},
                                          {c.x + 20 * u, c.y + 6 * u},
                                          {c.x, c.y + 28 * u},
                                          {c.x - 20 * u, c.y + 6 * u}});
            icon(shield);
            fill(img, roundRect(c.x - 9 * u, c.y - 4 * u, 18 * u, 15 * u, 3 * u), edge);
            stroke(img, intersect(circle({c.x, c.y - 5 * u}, 7 * u), rect(0, 0, 999, c.y - 4 * u)), 3.5f * u, edge);
            break;
        }
        case Glyph::Note:
        case Glyph::NoteOff: {
            const Shape note = unite(
                unite(ellipse({c.x - 12 * u, c.y + 16 * u}, 10 * u, 8 * u),
                      ellipse({c.x + 16 * u, c.y + 10 * u}, 10 * u, 8 * u)),
                unite(rect(c.x - 4 * u, c.y - 24 * u, 5 * u, 40 * u),
                      unite(rect(c.x + 24 * u, c.y - 30 * u, 5 * u, 40 * u), polygon({{c.x - 4 * u, c.y - 24 * u},
                                                                                      {c.x + 29 * u, c.y - 32 * u},
                                                                                      {c.x + 29 * u, c.y - 22 * u},
                                                                                      {c.x - 4 * u, c.y - 14 * u}}))));
            icon(note);
            if (g == Glyph::NoteOff) {
                const Shape slash = capsule({c.x - 30 * u, c.y - 30 * u}, {c.x + 30 * u, c.y + 30 * u}, 9 * u);
                fill(img, grown(slash, 3), kWhite);
                fill(img, slash, hex(0xe8333c));
            }
            break;
        }
        case Glyph::Back:
            // An arrow pointing left: a head and a shaft.
            icon(unite(polygon({{c.x - 26 * u, c.y}, {c.x - 2 * u, c.y - 24 * u}, {c.x - 2 * u, c.y + 24 * u}}),
                       roundRect(c.x - 6 * u, c.y - 8 * u, 32 * u, 16 * u, 4 * u)));
            break;
        case Glyph::Gear: icon(gear(c, 34 * u, 25 * u, 11 * u, 8, 22.5f)); break;
        case Glyph::Power: {
            // A ring open at the top, with the bar standing in the gap.
            const Shape ring =
                subtract(outline(circle({c.x, c.y + 4 * u}, 24 * u), 9 * u),
                         polygon({{c.x, c.y + 4 * u}, {c.x - 22 * u, c.y - 40 * u}, {c.x + 22 * u, c.y - 40 * u}}));
            icon(unite(ring, capsule({c.x, c.y - 30 * u}, {c.x, c.y + 2 * u}, 9 * u)));
            break;
        }
        case Glyph::Pause:
            icon(unite(roundRect(c.x - 22 * u, c.y - 26 * u, 15 * u, 52 * u, 4 * u),
                       roundRect(c.x + 7 * u, c.y - 26 * u, 15 * u, 52 * u, 4 * u)));
            break;
        case Glyph::Speaker:
        case Glyph::SpeakerOff: {
            const Shape speaker =
                unite(rect(c.x - 26 * u, c.y - 10 * u, 14 * u, 20 * u), polygon({{c.x - 14 * u, c.y - 10 * u},
                                                                                 {c.x + 4 * u, c.y - 26 * u},
                                                                                 {c.x + 4 * u, c.y + 26 * u},
                                                                                 {c.x - 14 * u, c.y + 10 * u}}));
            icon(speaker);
            if (g == Glyph::Speaker) {
                // Two sound waves, cut to the right of the cone.
                const Shape right = rect(c.x + 8 * u, c.y - 40 * u, 40 * u, 80 * u);
                icon(intersect(outline(circle({c.x + 2 * u, c.y}, 16 * u), 3 * u), right));
                icon(intersect(outline(circle({c.x + 2 * u, c.y}, 28 * u), 3 * u), right));
            } else {
                const Shape slash = capsule({c.x - 30 * u, c.y - 30 * u}, {c.x + 30 * u, c.y + 30 * u}, 9 * u);
                fill(img, grown(slash, 3), kWhite);
                fill(img, slash, hex(0xe8333c));
            }
            break;
        }
    }
    glossHighlight(img, c, r, 0.7f);
    return img;
}

// A level button; the game writes the number at (75, 105) (y up) and the
// star row at its centre.
Image levelTile(bool open) {
    Image img(150, 150);
    // Shared by both states, and the face below has the same measurements in each branch, so a
    // tile doesn't shift when its level opens.
    const Shape outer = roundRect(8, 8, 134, 134, 34);
    shadow(img, outer, {0, 5}, 6, withAlpha(kBlack, 0.5f));
    if (open) {
        fill(img, outer, linear({0, 8}, {0, 142}, {{0, hex(0xc8b0ff)}, {1, hex(0x5a2ab8)}}));
        const Shape face = roundRect(15, 14, 120, 118, 28);
        fill(img, face, linear({0, 14}, {0, 132}, {{0, hex(0x6f8cff)}, {0.5f, hex(0x4a50d8)}, {1, hex(0x2e2a9a)}}));
        fill(img, roundRect(26, 20, 98, 36, 18), withAlpha(kWhite, 0.3f));
        // Darkens y 88 to 124, counted downwards, behind the stars. Centred on this tile, the
        // starRow() picture is moved by (10, 15), which puts its star centres at x 35, 75 and 115
        // and y 111 to 115, within the tray.
        fill(img, roundRect(24, 88, 102, 36, 14), withAlpha(hex(0x140c3a), 0.45f));  // star tray
    } else {
        fill(img, outer, linear({0, 8}, {0, 142}, {{0, hex(0x9a9aae)}, {1, hex(0x4a4a5e)}}));
        const Shape face = roundRect(15, 14, 120, 118, 28);
        fill(img, face, linear({0, 14}, {0, 132}, {{0, hex(0x7a7a90)}, {1, hex(0x3e3e52)}}));
        fill(img, roundRect(26, 20, 98, 36, 18), withAlpha(kWhite, 0.15f));
        // Padlock.
        const Vec c{75, 78};
        stroke(img, intersect(circle({c.x, c.y - 12}, 15), rect(0, 0, 150, c.y - 8)), 7, hex(0xd8dde6));
        // A leg 7 px wide centred on x = 60, the arc's left end at 75 - 15, so it continues the 7
        // px stroke down to the body at y 72. The right leg does the same at x = 90.
        fill(img, rect(c.x - 18.5f, c.y - 13, 7, 8), hex(0xd8dde6));
        fill(img, rect(c.x + 11.5f, c.y - 13, 7, 8), hex(0xd8dde6));
        const Shape body = roundRect(c.x - 24, c.y - 6, 48, 40, 9);
        fill(img, body, linear({0, c.y - 6}, {0, c.y + 34}, {{0, hex(0xffe08a)}, {1, hex(0xc07a10)}}));
        stroke(img, body, 2, hex(0x5a3505));
        // A circle and a slot are joined and filled once to make the keyhole.
        fill(img, unite(circle({c.x, c.y + 8}, 5), rect(c.x - 2, c.y + 8, 4, 12)), hex(0x3a1f03));
    }
    return img;
}

// The ring around the control the keyboard's focus is on, cut in nine by
// the game: each quarter is a corner, the middle row and column stretch. A
// gold line with a warm glow on both sides, in the panels' gold.
Image focusRing() {
    Image img(96, 96);
    const Shape ring = outline(roundRect(10, 10, 76, 76, 38), 6);
    glow(img, ring, withAlpha(hex(0xffb020), 1.0f), 7, Blend::Add);
    fill(img, ring, linear({0, 10}, {0, 86}, {{0, hex(0xfff3c0)}, {1, hex(0xffcf5a)}}));
    stroke(img, ring, 1, withAlpha(hex(0x8a4a05), 0.6f));
    return img;
}

// The best stars of a level, drawn in the lower part of the picture so they
// sit under the number when the picture is centred on the button.
Image starRow(int filled) {
    Image img(130, 120);
    for (int k = 0; k < 3; ++k) {
        // The middle star is 4 px higher and, at 19 against 16, larger than its neighbours.
        const Vec c{25 + float(k) * 40, k == 1 ? 96.0f : 100.0f};
        // Stars fill from the left: with filled = 2, k = 0 and 1 are gold and k = 2 is empty. A
        // value of 0 or less would leave all three empty, and one above 3 looks like 3.
        goldStar(img, c, k == 1 ? 19 : 16, k < filled);
    }
    return img;
}

// The design fitted whole on a clear square, as the desktop icons are.
Image clearIcon(int size) {
    const float scale = float(size) / 226;
    return icon(size, scale, {float(size) / 2 - 100 * scale, float(size) / 2 - 93 * scale});
}

// The design on the title's sky, filling the square: a home screen may cut
// it to any shape and keeps only the middle circle of 80% of its width, so
// the design (its ear tips 118 units from its middle) is scaled to fit there.
Image tiledIcon(int size) {
    const float s = float(size);
    const float scale = s / 300;
    Image img(size, size);
    fill(img, rect(0, 0, s, s),
         linear({0, 0}, {0, s}, {{0, hex(0x120a3a)}, {0.6f, hex(0x3a2a8a)}, {1, hex(0x9a4ab0)}}));
    composite(img, icon(size, scale, {s / 2 - 100 * scale, s / 2 - 93 * scale}), 0, 0);
    return img;
}

}  // namespace

void drawScreens(ArtContext& ctx) {
    Output& o = ctx.out;
    const Fonts& f = ctx.fonts;
    o.addFileAndFrame(sheets::kPanels, "res/icon.png", icon(200));
    o.addFileAndFrame(sheets::kPanels, "title.png", title(f));
    o.addFileAndFrame(sheets::kPanels, "mainplay.png", roundButton(250, hex(0x35c84a), Glyph::Play, f));
    o.addFileAndFrame(sheets::kPanels, "like.png", roundButton(130, hex(0xff5d9a), Glyph::Heart, f));
    o.addFileAndFrame(sheets::kPanels, "privacy.png", roundButton(130, hex(0x2f8cff), Glyph::Shield, f));
    o.addFileAndFrame(sheets::kPanels, "musicon.png", roundButton(130, hex(0xff9a1f), Glyph::Note, f));
    o.addFileAndFrame(sheets::kPanels, "musicoff.png", roundButton(130, hex(0x8a8aa0), Glyph::NoteOff, f));
    o.addFileAndFrame(sheets::kPanels, "soundon.png", roundButton(130, hex(0x35b8c8), Glyph::Speaker, f));
    o.addFileAndFrame(sheets::kPanels, "soundoff.png", roundButton(130, hex(0x8a8aa0), Glyph::SpeakerOff, f));
    o.addFileAndFrame(sheets::kPanels, "options.png", roundButton(130, hex(0x9a6cff), Glyph::Gear, f));
    o.addFileAndFrame(sheets::kPanels, "quit.png", roundButton(130, hex(0xe8434c), Glyph::Power, f));
    // The level's pause button, smaller: it sits on the HUD beside the cannon.
    o.addFileAndFrame(sheets::kPanels, "pause.png", roundButton(96, hex(0x7a5cff), Glyph::Pause, f));
    // The menu pages' way back, in their top-left corner.
    o.addFileAndFrame(sheets::kPanels, "backbutton.png", roundButton(110, hex(0x2f8cff), Glyph::Back, f));
    o.addFileAndFrame(sheets::kPanels, "unlocked.png", levelTile(true));
    o.addFileAndFrame(sheets::kPanels, "locked.png", levelTile(false));
    for (int k = 1; k <= 3; ++k) o.writePng("star" + std::to_string(k) + ".png", starRow(k));
    o.writePng("focus_ring.png", focusRing());
}

void drawDesktopIcons(ArtContext& ctx) {
    // The design spans x 10..190 and y -16..202 with its ears and glow; each
    // size fits that into its square with a small margin.
    for (int size : kDesktopIconSizes) {
        const std::string px = std::to_string(size);
        ctx.out.writePng(std::string(kDesktopIconFolder) + "/" + px + "x" + px + "/apps/quillmere.png", clearIcon(size),
                         false);
    }
}

void drawPageIcons(ArtContext& ctx) {
    const std::string folder = std::string(kPageIconFolder) + "/";
    ctx.out.writePng(folder + "favicon-32.png", clearIcon(32), false);
    ctx.out.writePng(folder + "icon-192.png", clearIcon(192), false);
    ctx.out.writePng(folder + "icon-512.png", clearIcon(512), false);
    ctx.out.writePng(folder + "icon-maskable-512.png", tiledIcon(512), false);
    // iOS rounds the corners of its home-screen icon itself, over a full square.
    ctx.out.writePng(folder + "apple-touch-icon-180.png", tiledIcon(180), false);
}

}  // namespace ag
