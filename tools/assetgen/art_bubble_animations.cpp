// Bubbles that move: the bomb's burning fuse, the lazy bubble's snore, the
// atom, the electric crackle, the hidden bubble's swirl and the absorber.

#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace ag {

namespace {

// Draws the animated bubbles frame by frame, along with a few still pictures, and registers the
// animations that use them. Each drawing function builds one picture from its arguments, such as a
// frame number or a stage, and keeps nothing between calls. drawBubbleAnimations runs them, adds
// each picture to a sheet under a name, then passes lists of those names to addAnimation. The
// names in a list therefore have to match the names the frames were added under.
constexpr Vec C = kBubbleCentre;
constexpr float R = kBubbleRadius;

Image blank(int size = kBubbleSize) { return Image(size, size); }

// A spark: a bright core with rays, turned by `turn` degrees.
void spark(Image& img, Vec c, float r, float turn) {
    glow(img, circle(c, r * 0.6f), withAlpha(hex(0xffb020), 0.9f), r * 0.6f, Blend::Add);
    fill(img, star(c, r, r * 0.3f, 6, turn), hex(0xffe680));
    fill(img, circle(c, r * 0.3f), kWhite);
}

// Expects frames 0 to 3. Everything that moves, the fuse, the size of the spark and its turn, is
// worked out from that number, while the body stays still.
Image bombFrame(int frame) {
    Image img = blank();
    // Smaller than a normal bubble and set low and slightly left, to leave room for the fuse at
    // the upper right.
    const Vec body{27, 31};
    glossyBall(img, body, 22, hex(0x2a2d3a), 0.85f);
    // A red warning band.
    fill(img, intersect(circle(body, 21), outline(circle(body, 14), 3)), withAlpha(hex(0xff3b30), 0.85f));
    // Cap and fuse to the upper right.
    const Vec cap = polar(body, 20, -50);
    fill(img, rotated(roundRect(cap.x - 6, cap.y - 4, 12, 8, 2), cap, -50), hex(0x8a8f99));
    // Only the last two fuse points use the sway, so the fuse swings between 0 and 1.5 pixels
    // while its foot stays on the cap.
    const float sway = float(frame % 2) * 1.5f;
    const std::vector<Vec> fuse{
        cap, {cap.x + 4, cap.y - 6}, {cap.x + 9 + sway, cap.y - 6}, {cap.x + 11 + sway, cap.y - 12}};
    stroke(img, strokePath(fuse, 0.1f), 2.6f, hex(0xc9a36a));
    // Frames 0 to 3 give sizes 5.5, 7.9, 7.1 and 6.3, an uneven run that reads as flicker rather
    // than a steady pulse.
    const float size = 5.5f + float((frame * 3) % 4) * 0.8f;
    // Placed on the fuse's last point so it follows the sway. Six rays look the same every 60
    // degrees, and the turns of 0, 17, 34 and 51 all stay below that.
    spark(img, fuse.back(), size, float(frame) * 17);
    return img;
}

// The eyelid value is in pixels and matters only when asleep. A negative zStep leaves out the
// snore letters.
Image lazyFace(const FontFace& font, float eyelid, int zStep, bool awake) {
    Image img = blank();
    glossyBall(img, C, R, awake ? hex(0xb5d36a) : hex(0x98b36a), 0.7f);
    const Rgba ink = hex(0x2f3b16);
    if (awake) {
        for (float x : {19.0f, 37.0f}) {
            fill(img, circle({x, 26}, 6), kWhite);
            stroke(img, circle({x, 26}, 6), 1.4f, ink);
            fill(img, circle({x + 1, 27}, 2.6f), ink);
        }
        fill(img, ellipse({28, 40}, 5, 4.5f), ink);
        fill(img, ellipse({28, 41.5f}, 3, 2), hex(0xd0485a));
    } else {
        // Heavy lids: arcs that droop lower as the bubble breathes.
        for (float x : {19.0f, 37.0f}) {
            // The rectangle starts at the ring's centre, so only the lower half of the ring is
            // kept, as a closed eye. Eyelid moves ring and rectangle together, which keeps the arc
            // the same shape as it sinks.
            const Shape lid = intersect(outline(circle({x, 24 + eyelid}, 6), 2.2f), rect(x - 8, 24 + eyelid, 16, 8));
            fill(img, lid, ink);
        }
        fill(img, outline(ellipse({28, 39}, 4, 1.6f + eyelid * 0.3f), 1.8f), ink);
        fill(img, ellipse({40, 40}, 2.2f, 3 + eyelid * 0.4f), withAlpha(hex(0x9fe0ff), 0.9f));  // drool drop
    }
    if (zStep >= 0) {
        // Snore letters drift up and to the right as the animation runs.
        const TextStyle z{
            .size = 12, .top = kWhite, .bottom = hex(0xdfe9ff), .outline = 1.5f, .outlineColour = hex(0x36406a)};
        // Each step lifts the first letter by 2.5 pixels, so step 3 puts it at 17 - 7.5 = 9.5.
        const float rise = float(zStep) * 2.5f;
        drawText(img, font, "z", {41, 17 - rise}, z);
        // A second, smaller letter joins from step 2 and rises half as fast.
        if (zStep >= 2)
            drawText(
                img, font, "z", {48, 9 - rise * 0.5f},
                {.size = 9, .top = kWhite, .bottom = hex(0xdfe9ff), .outline = 1.2f, .outlineColour = hex(0x36406a)});
    }
    return img;
}

Image atomFrame(int frame, int frames) {
    constexpr int kSize = 72;
    // Larger than a normal bubble because the orbits reach 31 from the centre and an electron adds
    // 3.6, which just fits in the half width of 36.
    Image img = blank(kSize);
    const Vec c{36, 36};
    glow(img, circle(c, 12), withAlpha(hex(0x57ffcf), 0.55f), 8, Blend::Add);
    const float tilt[3] = {0, 60, 120};
    for (float t : tilt) stroke(img, rotated(ellipse(c, 31, 11), c, t), 2.0f, withAlpha(hex(0xa9fff0), 0.75f));
    glossyBall(img, c, 10, hex(0x22d39a));
    for (int i = 0; i < 3; ++i) {
        // Each electron runs its orbit; phases spread them apart.
        const float phase = 2 * 3.14159265f * (float(frame) / float(frames) + float(i) / 3.0f);
        // Uses the same half-axes, 31 and 11, as the orbits drawn above, so the electron stays on
        // its line; change them together. In frame 2 of 8 the first electron is a quarter turn
        // along, at (0, 11), and its orbit has no tilt, so it lands at (36, 47).
        const Vec local{31 * std::cos(phase), 11 * std::sin(phase)};
        const float a = tilt[i] * 3.14159265f / 180.0f;
        // Turns the point by its orbit's tilt and moves it to the centre of the picture.
        const Vec e{c.x + local.x * std::cos(a) - local.y * std::sin(a),
                    c.y + local.x * std::sin(a) + local.y * std::cos(a)};
        glow(img, circle(e, 3.5f), withAlpha(hex(0xfff27a), 0.9f), 3, Blend::Add);
        fill(img, circle(e, 3.6f), hex(0xfffbe0));
    }
    return img;
}

// Lightning arcs hugging the row eliminator, different every frame.
Image electricFrame(int frame) {
    Image img = blank();
    // Seeded from the frame number, so each frame has its own arcs yet comes out the same on every
    // run.
    Rng rng(uint64_t(400 + frame));
    for (int arc = 0; arc < 3; ++arc) {
        // Each arc has seven points over 50 to 110 degrees. They wander up to 3.5 either side of
        // radius 24.5, so none lies further than 28 from the centre, the edge of the frame.
        const float start = rng.range(0, 360), span = rng.range(50, 110);
        std::vector<Vec> pts;
        for (int k = 0; k <= 6; ++k)
            pts.push_back(polar(C, R - 2 + rng.range(-3.5f, 3.5f), start + span * float(k) / 6));
        const Shape bolt = strokePath(pts, 1.4f);
        glow(img, bolt, withAlpha(hex(0x6fe8ff), 0.9f), 2.5f, Blend::Add);
        fill(img, bolt, withAlpha(hex(0xf0ffff), 0.95f));
    }
    // One spark jumping across the middle.
    std::vector<Vec> across;
    // One height is chosen for the whole spark and each point then strays up to 4 from it, so its
    // points lie between y 18 and 38.
    const float y = 28 + rng.range(-6, 6);
    for (int k = 0; k <= 5; ++k) across.push_back({6 + 44 * float(k) / 5, y + rng.range(-4, 4)});
    glow(img, strokePath(across, 1.0f), withAlpha(hex(0x6fe8ff), 0.7f), 2, Blend::Add);
    fill(img, strokePath(across, 0.9f), withAlpha(kWhite, 0.8f));
    return img;
}

Image swirl() {
    Image img = blank();
    // The first and last stops are the same colour, which hides the seam where the sweep closes.
    fill(img, circle(C, R - 1),
         conic(C, 0,
               {{0, hex(0x4b2a9a)},
                {0.25f, hex(0x1e8fb8)},
                {0.5f, hex(0x6a2aa8)},
                {0.75f, hex(0xc0368e)},
                {1, hex(0x4b2a9a)}}));
    for (int arm = 0; arm < 3; ++arm) {
        std::vector<Vec> pts;
        for (int k = 0; k <= 10; ++k) {
            const float t = float(k) / 10;
            // Each arm winds 220 degrees while its radius grows from 2 to 24, and the arms start
            // 120 degrees apart.
            pts.push_back(polar(C, 2 + t * 22, float(arm) * 120 + t * 220));
        }
        fill(img, strokePath(pts, 3.0f), withAlpha(kWhite, 0.55f), {1, Blend::Over, 2});
    }
    // The white fades out at 0.35 of the radius, about 9 pixels, and softens the point where the
    // arms meet.
    fill(img, circle(C, R - 1), radial(C, R, {{0, withAlpha(kWhite, 0.6f)}, {0.35f, withAlpha(kWhite, 0)}}));
    return img;
}

Image absorberBase() {
    Image img = blank();
    // Gloss is 0 here, and the dark gradient painted next covers all but a 3 pixel rim of the
    // ball.
    glossyBall(img, C, R, hex(0x24123f), 0.0f);
    fill(img, circle(C, R - 3),
         radial(C, R, {{0, hex(0x000000)}, {0.6f, hex(0x2a0f52)}, {1, withAlpha(hex(0x7a3bd6), 0.8f)}}));
    return img;
}

// The absorber's spinning core; it grows fuller and hotter with each shot swallowed.
Image absorberCore(int stage) {
    Image img(48, 48);
    const Vec c{24, 24};
    const Rgba colours[3] = {hex(0x6fe3ff), hex(0xffb347), hex(0xff4d4d)};
    // Stage has to be 1 to 3, because it picks one of three colours with no range check.
    const Rgba col = colours[stage - 1];
    // Stages 1, 2 and 3 get 3, 4 and 5 arms. Line width and the bright centre grow with the stage
    // too.
    const int arms = 2 + stage;
    for (int arm = 0; arm < arms; ++arm) {
        std::vector<Vec> pts;
        for (int k = 0; k <= 10; ++k) {
            const float t = float(k) / 10;
            pts.push_back(polar(c, 3 + t * 17, float(arm) * 360.0f / float(arms) + t * 160));
        }
        fill(img, strokePath(pts, 1.8f + float(stage) * 0.8f), withAlpha(col, 0.9f), {1, Blend::Over, 1.5f});
    }
    glow(img, circle(c, 3.0f + float(stage) * 2.0f), withAlpha(col, 0.9f), 3, Blend::Add);
    fill(img, circle(c, 2.0f + float(stage) * 1.5f), withAlpha(kWhite, 0.95f));
    return img;
}

Image darkBackdrop() {
    Image img(200, 350);
    // The corners are about 202 from the centre, just inside the gradient's 210, so they come out
    // close to the full 0.75 alpha.
    fill(img, rect(0, 0, 200, 350),
         radial({100, 175}, 210, {{0, withAlpha(kBlack, 0.5f)}, {1, withAlpha(kBlack, 0.75f)}}));
    return img;
}

}  // namespace

void drawBubbleAnimations(ArtContext& ctx) {
    Output& o = ctx.out;
    std::vector<std::string> names;
    for (int i = 1; i <= 4; ++i) {
        // File names count from 1 but bombFrame counts from 0, hence the i - 1.
        names.push_back("bomb" + std::to_string(i) + ".png");
        o.addFrame(sheets::kSpecialEffects, names.back(), bombFrame(i - 1));
    }
    o.addAnimation("bomb", names, 0.1f);

    o.addFrame(sheets::kSpecialEffects, "zombie1.png", lazyFace(ctx.fonts.bold, 0, 0, false));
    for (int i = 1; i <= 3; ++i)
        o.addFrame(sheets::kSpecialEffects, "zombiesnore" + std::to_string(i) + ".png",
                   lazyFace(ctx.fonts.bold, float(i) * 1.2f, i, false));
    // The awake face is added as a frame but left out of the animation list below.
    o.addFrame(sheets::kSpecialEffects, "zombie2.png", lazyFace(ctx.fonts.bold, 0, -1, true));
    // The list runs up to the deepest breath and back, with eyelids at 0, 1.2, 2.4, 3.6, 2.4 and
    // 1.2, so the loop restarts without a jump.
    o.addAnimation("zombie",
                   {"zombie1.png", "zombiesnore1.png", "zombiesnore2.png", "zombiesnore3.png", "zombiesnore2.png",
                    "zombiesnore1.png"},
                   0.16f);

    // The list is reused, and without this the bomb frames would play in the atom's animation as
    // well.
    names.clear();
    for (int i = 0; i < 8; ++i) {
        names.push_back("atomic" + std::to_string(i) + ".png");
        // The second argument must equal the number of frames in the loop. Frame 8 would match
        // frame 0, so stopping at 7 closes the orbit without a repeated picture.
        o.addFrame(sheets::kSpecialEffects, names.back(), atomFrame(i, 8));
    }
    o.addAnimation("atomic", names, 0.07f);

    names.clear();
    for (int i = 0; i < 6; ++i) {
        names.push_back("elec" + std::to_string(i) + ".png");
        if (i == 0)
            o.addFileAndFrame(sheets::kElectric, names.back(), electricFrame(i));
        else
            o.addFrame(sheets::kElectric, names.back(), electricFrame(i));
    }
    o.addAnimation("electriccloth", names, 0.06f);

    o.addFileAndFrame(sheets::kBubbles, "back.png", swirl());
    o.addFrame(sheets::kBubbles, "gabriz.png", absorberBase());
    for (int stage = 1; stage <= 3; ++stage)
        o.addFileAndFrame(sheets::kBubbles, "gabrizchild" + std::to_string(stage) + ".png", absorberCore(stage));
    o.addFileAndFrame(sheets::kExplosion, "black.png", darkBackdrop());
}

}  // namespace ag
