// The level intro and result panels, their buttons, plates, titles and the
// three big stars.

#include <string>

#include "game/screens/panel_caption.h"
#include "tools/assetgen/art.h"

namespace ag {
namespace {

// Paints the pictures for the panels and files them in the asset output. drawPanels calls the
// painters above it; each builds a fresh Image, paints it from back to front and returns it, and
// drawPanels stores it under a sheet and a frame name. The painters share no changing state, only
// the constant kBoard look and titleStyle, so one can be altered without touching the others'
// pictures. Inside a painter the order matters, because later paint covers earlier paint.
// Coordinates are pixels with y down.
const PanelLook kBoard{hex(0x4b2f9a), hex(0x2a1a66), hex(0xffcf5a), 8, 40};

// Outline and shadow grow with the letters, so titles of different sizes keep one look: size 40
// gets an outline of 3.33 and a shadow drop of 2.86. The casts to float matter, as whole-number
// division would cut these to 3 and 2.
TextStyle titleStyle(int size) {
    return {.size = size,
            .top = hex(0xfff8d8),
            .bottom = hex(0xffbf3a),
            .outline = float(size) / 12,
            .outlineColour = hex(0x4a1a05),
            .shadowOffset = {0, float(size) / 14},
            .shadowColour = withAlpha(kBlack, 0.5f)};
}

// W = 600, H = 700. The level number is drawn by the game at (W/2 + 70, H - 50),
// moved right as far as a long number needs; the caption "LEVEL" sits left of
// it on a ribbon and ends where the game expects it to.
Image readyBase(const Fonts& f) {
    Image img(600, 700);
    // The panel starts at y = 40, not near the top edge, so that the ribbon (y 16 to 88) can
    // straddle its upper border.
    panel(img, 10, 40, 580, 620, kBoard);
    // Ribbon across the top.
    const Shape ribbon = roundRect(110, 16, 380, 72, 22);
    shadow(img, ribbon, {0, 4}, 5, withAlpha(kBlack, 0.5f));
    fill(img, ribbon, linear({0, 16}, {0, 88}, {{0, hex(0xff7aa8)}, {1, hex(0xc8336e)}}));
    stroke(img, ribbon, 3, hex(0xffe0ec));
    // Measure with the same font, text and style as the drawing below. drawText takes the middle
    // of the text, so half the width is taken off kRight to make the caption end there, whatever
    // its width.
    const float captionWidth = textWidth(f.bold, "LEVEL", titleStyle(40));
    // y = 50 counts down from the top. The game counts up from the bottom, so its H - 50 = 650 is
    // the same height and caption and number line up.
    drawText(img, f.bold, "LEVEL", {panel_caption::kRight - captionWidth / 2, 50}, titleStyle(40));
    // A soft window in the middle where the target and its icon show.
    const Shape window = roundRect(70, 130, 460, 390, 30);
    fill(img, window, withAlpha(hex(0x140c3a), 0.55f));
    innerShade(img, window, 8, withAlpha(kBlack, 0.5f), {0, 4});
    stroke(img, window, 2, withAlpha(hex(0xb59cff), 0.6f));
    // Scatters 14 faint stars by remainders instead of random numbers, so the picture is the same
    // on each run. For i = 5, x is 90 + 485 % 420 = 155 and y is 150 + 305 % 350 = 455. The
    // remainders keep centres within x 90 to 509 and y 150 to 499, at least 20 inside the window's
    // sides; a new window size needs new limits here.
    for (int i = 0; i < 14; ++i) {
        const Vec p{float(90 + (i * 97) % 420), float(150 + (i * 61) % 350)};
        fill(img, star(p, 4, 1.5f, 4), withAlpha(kWhite, 0.35f));
    }
    return img;
}

// The corner radius is half the face's height, which makes a pill: 240 x 100 gives a face of 224 x
// 88 with radius 44. Icon sizes are fixed pixels around the centre and do not scale with w and h.
Image button(int w, int h, Rgba base, const std::string& kind) {
    Image img(w, h);
    buttonFace(img, 8, 6, float(w - 16), float(h - 12), float(h - 12) / 2, base);
    const Vec c{float(w) / 2, float(h) / 2 - 2};
    const Rgba ink = kWhite, edge = shade(base, -0.6f);
    // The dark, slightly larger copy must go first, so that the white one leaves a 2.5 px rim of
    // it showing. Parts united before the call share one rim; parts passed in separate calls each
    // get their own.
    auto icon = [&](const Shape& s) {
        fill(img, grown(s, 2.5f), edge);
        fill(img, s, ink);
    };
    if (kind == "play") {
        icon(grown(polygon({{c.x - 12, c.y - 18}, {c.x + 18, c.y}, {c.x - 12, c.y + 18}}), 2));
    } else if (kind == "next") {
        icon(grown(polygon({{c.x - 22, c.y - 16}, {c.x + 2, c.y}, {c.x - 22, c.y + 16}}), 2));
        // A separate call on purpose: the first arrow's tip reaches past this one's left side, and
        // the rim drawn here keeps the two apart.
        icon(grown(polygon({{c.x, c.y - 16}, {c.x + 24, c.y}, {c.x, c.y + 16}}), 2));
    } else if (kind == "home") {
        // Roof and walls overlap by 2 px so no seam shows, and the door is cut down to the walls'
        // lower edge, leaving it open at the bottom.
        icon(unite(polygon({{c.x - 24, c.y - 2}, {c.x, c.y - 24}, {c.x + 24, c.y - 2}}),
                   subtract(rect(c.x - 16, c.y - 4, 32, 24), rect(c.x - 5, c.y + 6, 10, 14))));
    } else if (kind == "leave") {
        // A door and an arrow going out of it.
        icon(subtract(roundRect(c.x - 26, c.y - 22, 26, 44, 3), rect(c.x - 20, c.y - 16, 14, 38)));
        // Drawn after the door, so the arrow's shaft and rim pass over the right post.
        icon(unite(rect(c.x - 8, c.y - 4, 20, 8),
                   polygon({{c.x + 10, c.y - 14}, {c.x + 28, c.y}, {c.x + 10, c.y + 14}})));
    } else if (kind == "options") {
        icon(gear(c, 24, 17, 7, 8, 22.5f));
    } else if (kind == "yes") {
        icon(strokePath({{c.x - 22, c.y - 4}, {c.x - 7, c.y + 12}, {c.x + 22, c.y - 18}}, 12));
    } else if (kind == "no") {
        icon(unite(capsule({c.x - 16, c.y - 16}, {c.x + 16, c.y + 16}, 5),
                   capsule({c.x - 16, c.y + 16}, {c.x + 16, c.y - 16}, 5)));
    } else if (kind == "plain") {
        // The face alone: the game writes the button's words on it.
    } else {  // reload
        // The wedge reaches 30 px out, beyond the ring, so it cuts right through and leaves a gap
        // at the upper right for the arrowhead. Any kind not named above ends up here too.
        const Shape arc =
            subtract(outline(circle(c, 16), 7), polygon({{c.x, c.y}, {c.x + 30, c.y - 30}, {c.x + 30, c.y}}));
        icon(unite(arc, polygon({{c.x + 8, c.y - 26}, {c.x + 26, c.y - 16}, {c.x + 8, c.y - 4}})));
    }
    return img;
}

// The options and about screens' board: the panels' look with no caption;
// the screen's ribbon goes over its top edge.
Image board(int w, int h) {
    Image img(w, h);
    panel(img, 10, 10, float(w - 20), float(h - 20), kBoard);
    return img;
}

// A volume slider's track, its lit part (the same size, shown from the left)
// and its knob.
Image sliderTrack(bool lit) {
    Image img(440, 40);
    // Both versions use this same bar, so the lit part covers the track exactly when laid over it.
    const Shape bar = roundRect(4, 6, 432, 28, 14);
    if (lit) {
        fill(img, bar, linear({0, 6}, {0, 34}, {{0, hex(0xfff0a0)}, {1, hex(0xffa21f)}}));
        fill(img, roundRect(12, 9, 416, 8, 4), withAlpha(kWhite, 0.45f));
    } else {
        fill(img, bar, withAlpha(hex(0x140c3a), 0.85f));
        innerShade(img, bar, 5, withAlpha(kBlack, 0.6f), {0, 2});
        stroke(img, bar, 2, withAlpha(hex(0xb59cff), 0.7f));
    }
    return img;
}

Image sliderKnob() {
    Image img(64, 64);
    shadow(img, circle({32, 31}, 25), {0, 3}, 3, withAlpha(kBlack, 0.5f));
    // Radius 27 under a ball of 25 leaves a dark rim 2 px wide.
    fill(img, circle({32, 30}, 27), hex(0x6a3a05));
    glossyBall(img, {32, 30}, 25, hex(0xffd24a));
    return img;
}

// An on/off switch: a pill with its knob at the right (on, green) or the left.
Image toggle(bool on) {
    Image img(124, 68);
    const Shape pill = roundRect(6, 8, 112, 52, 26);
    shadow(img, pill, {0, 3}, 4, withAlpha(kBlack, 0.5f));
    fill(img, pill,
         on ? linear({0, 8}, {0, 60}, {{0, hex(0x6ff08a)}, {1, hex(0x1f9a3f)}})
            : linear({0, 8}, {0, 60}, {{0, hex(0x5a5a70)}, {1, hex(0x34344a)}}));
    innerShade(img, pill, 4, withAlpha(kBlack, 0.4f), {0, 2});
    stroke(img, pill, 2.5f, withAlpha(kWhite, 0.8f));
    // The knob sits at the centre of the pill's round end: 6 + 26 = 32 on the left, 118 - 26 = 92
    // on the right. Move these along with the pill.
    const Vec knob{on ? 92.0f : 32.0f, 33};
    glossyBall(img, knob, 21, on ? hex(0xffffff) : hex(0xc8c8d8));
    return img;
}

Image targetPlate(const Fonts& f) {
    Image img(300, 70);
    const Shape s = roundRect(6, 6, 288, 56, 28);
    shadow(img, s, {0, 3}, 4, withAlpha(kBlack, 0.5f));
    fill(img, s, linear({0, 6}, {0, 62}, {{0, hex(0x5ee0ff)}, {1, hex(0x1f7fd8)}}));
    stroke(img, s, 3, hex(0xe8fbff));
    drawText(img, f.bold, "TARGET", {150, 34}, titleStyle(32));
    return img;
}

// The title's own lettering fills the upper part; the game puts the caption
// "score" on its lower edge.
Image resultTitle(const Fonts& f, const std::string& text, Rgba ribbonTop, Rgba ribbonBottom) {
    Image img(460, 130);
    // Band and notched tails are one shape, so shadow, gradient and border run round the whole
    // without lines at the joins. The right tail mirrors the left about x = 230.
    const Shape ribbon =
        unite(roundRect(30, 14, 400, 80, 24), unite(polygon({{30, 30}, {0, 40}, {14, 62}, {0, 86}, {40, 80}}),
                                                    polygon({{430, 30}, {460, 40}, {446, 62}, {460, 86}, {420, 80}})));
    shadow(img, ribbon, {0, 4}, 5, withAlpha(kBlack, 0.5f));
    fill(img, ribbon, linear({0, 14}, {0, 94}, {{0, ribbonTop}, {1, ribbonBottom}}));
    stroke(img, ribbon, 3, withAlpha(kWhite, 0.8f));
    // The size is fixed at 46 and nothing here shrinks a long text, so check that new wording fits
    // the 400 px band.
    drawText(img, f.bold, text, {230, 54}, titleStyle(46));
    return img;
}

Image scoreRect() {
    Image img(280, 70);
    const Shape s = roundRect(4, 4, 272, 62, 20);
    fill(img, s, withAlpha(hex(0x120a30), 0.85f));
    innerShade(img, s, 6, withAlpha(kBlack, 0.6f), {0, 3});
    stroke(img, s, 2.5f, hex(0xffcf5a));
    return img;
}

// Big result stars; the middle one is larger and sits higher.
Image bigStar(int k, bool filled) {
    // The canvas is the same for all three stars, so the height difference is baked into the
    // picture. Centre plus radius is 138 for both sizes (72 + 66 and 84 + 54), while the middle
    // star's top is at 6 and the others' at 30.
    Image img(150, 150);
    const float r = k == 1 ? 66 : 54;
    const Vec c{75, k == 1 ? 72.0f : 84.0f};
    goldStar(img, c, r, filled);
    if (filled)
        for (int i = 0; i < 4; ++i)
            fill(img, star(polar(c, r + 6, float(i) * 90 - 45), 7, 2, 4), withAlpha(kWhite, 0.9f));
    return img;
}

}  // namespace

// Runs as one job on a worker thread and writes only through ctx.out, a part that main.cpp later
// merges in job order. The order of the calls is therefore the order in which these frames are
// collected.
void drawPanels(ArtContext& ctx) {
    Output& o = ctx.out;
    const Fonts& f = ctx.fonts;
    o.addFileAndFrame(sheets::kPanels, "Panel/readybase.png", readyBase(f));
    o.addFileAndFrame(sheets::kPanels, "Panel/button/play.png", button(240, 100, hex(0x35c84a), "play"));
    o.addFileAndFrame(sheets::kPanels, "Panel/button/next.png", button(240, 100, hex(0x35c84a), "next"));
    o.addFileAndFrame(sheets::kPanels, "Panel/button/home.png", button(200, 100, hex(0x2f8cff), "home"));
    o.addFileAndFrame(sheets::kPanels, "Panel/button/reload.png", button(200, 100, hex(0xff9a1f), "reload"));
    o.addFileAndFrame(sheets::kPanels, "Panel/button/leave.png", button(200, 100, hex(0xe8434c), "leave"));
    o.addFileAndFrame(sheets::kPanels, "Panel/button/yes.png", button(200, 100, hex(0xe8434c), "yes"));
    o.addFileAndFrame(sheets::kPanels, "Panel/button/no.png", button(200, 100, hex(0x2f8cff), "no"));
    o.addFileAndFrame(sheets::kPanels, "Panel/paused.png", resultTitle(f, "Paused", hex(0x8a9cff), hex(0x3a3ab8)));
    o.addFileAndFrame(sheets::kPanels, "Panel/button/options.png", button(200, 100, hex(0x9a6cff), "options"));
    o.addFileAndFrame(sheets::kPanels, "Panel/button/wide.png", button(380, 96, hex(0x9a6cff), "plain"));
    o.addFileAndFrame(sheets::kPanels, "Panel/board.png", board(640, 840));
    o.addFileAndFrame(sheets::kPanels, "Panel/options.png", resultTitle(f, "Options", hex(0xc89cff), hex(0x6a3ab8)));
    o.addFileAndFrame(sheets::kPanels, "Panel/about.png", resultTitle(f, "About", hex(0xff9ac0), hex(0xc8336e)));
    o.addFileAndFrame(sheets::kPanels, "Panel/slider_track.png", sliderTrack(false));
    o.addFileAndFrame(sheets::kPanels, "Panel/slider_fill.png", sliderTrack(true));
    o.addFileAndFrame(sheets::kPanels, "Panel/slider_knob.png", sliderKnob());
    o.addFileAndFrame(sheets::kPanels, "Panel/toggle_on.png", toggle(true));
    o.addFileAndFrame(sheets::kPanels, "Panel/toggle_off.png", toggle(false));
    o.addFileAndFrame(sheets::kPanels, "Panel/target.png", targetPlate(f));
    o.addFileAndFrame(sheets::kPanels, "Panel/completed.png",
                      resultTitle(f, "Level Complete!", hex(0x4fe07a), hex(0x169a3f)));
    o.addFileAndFrame(sheets::kPanels, "Panel/failed.png",
                      resultTitle(f, "Level Failed", hex(0xff6a6a), hex(0xb8202a)));
    o.addFileAndFrame(sheets::kPanels, "Panel/score_rect.png", scoreRect());
    // k is the place from left to right, with 1 the middle; each place gets an empty and a filled
    // picture of the same size and centre, so one can replace the other without a shift.
    for (int k = 0; k < 3; ++k) {
        o.addFileAndFrame(sheets::kPanels, "Panel/starblank" + std::to_string(k) + ".png", bigStar(k, false));
        o.addFileAndFrame(sheets::kPanels, "Panel/star" + std::to_string(k) + ".png", bigStar(k, true));
    }
}

}  // namespace ag
