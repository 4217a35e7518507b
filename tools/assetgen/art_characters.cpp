// The bunnies: the mother beside the cannon, the little one trapped in a
// bubble and the freed one. One rig of parts, drawn at three sizes, with the
// animations the game plays on each.

#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/skeleton_writer.h"

namespace ag {
namespace {

// Paints the parts of a rabbit as separate pictures, hangs them on one skeleton and writes that
// skeleton out three times, each with its own size and animations. The three bunny builders call
// bunnyRig for the bones, slots and pictures, then take a base motion from breathing or hop and
// replace or add single tracks. Tracks find their targets by bone, slot and attachment name, so
// the strings in bunnyRig and in the animations must agree. In the pictures y grows downward,
// while bone positions grow upward.
const Rgba kFur = hex(0xf7f2ff), kFurShade = hex(0xcfc2ee), kLine = hex(0x5e4f8f), kPink = hex(0xffa8cc);

// Turns a length into a canvas side: rounded to the nearest pixel and at least 2, so a tiny part
// still has a canvas. The 150 unit body at scale 0.105 gives 15.75 + 4 = 19.75, so 20 pixels.
int px(float v) { return std::max(2, int(std::lround(v))); }

// Fur-filled shape with a soft shade at the bottom and an outline.
void furry(Image& img, const Shape& s, float line) {
    // The gradient runs over the shape's own bounds, so a foot is shaded over its height just as
    // the body is over its own. The repeated fur colour keeps the upper 60% flat.
    fill(img, s, linear({0, s.bounds.minY}, {0, s.bounds.maxY}, {{0, kFur}, {0.6f, kFur}, {1, kFurShade}}));
    stroke(img, s, line, kLine);
}

Image bodyPicture(float s) {
    // The outline never gets thinner than 1 pixel: at scale 0.105, 4 * s would be only 0.42. The
    // ellipse is drawn in by one line width and the canvas has 4 spare pixels, which keeps the
    // stroke clear of the border. The other part pictures follow the same scheme.
    const float w = 150 * s, h = 150 * s, line = std::max(1.0f, 4 * s);
    Image img(px(w + 4), px(h + 4));
    const Vec c{float(img.width()) / 2, float(img.height()) / 2};
    furry(img, ellipse(c, w / 2 - line, h / 2 - line), line);
    fill(img, ellipse({c.x, c.y + h * 0.1f}, w * 0.28f, h * 0.3f), withAlpha(kWhite, 0.9f));
    return img;
}

Image headPicture(float s) {
    const float w = 180 * s, h = 150 * s, line = std::max(1.0f, 4 * s);
    Image img(px(w + 4), px(h + 4));
    const Vec c{float(img.width()) / 2, float(img.height()) / 2};
    furry(img, ellipse(c, w / 2 - line, h / 2 - line), line);
    // Nose and mouth; eyes and blush are slots of their own.
    fill(img, ellipse({c.x, c.y + h * 0.12f}, w * 0.05f, h * 0.04f), hex(0xff6a9a));
    const float m = h * 0.2f;
    // The mouth is two small arcs meeting under the nose. The path itself is almost without width
    // (0.1); the stroke around it gives the visible thickness.
    stroke(img, strokePath({{c.x - w * 0.08f, c.y + m}, {c.x - w * 0.03f, c.y + m + h * 0.05f}, {c.x, c.y + m}}, 0.1f),
           line * 0.7f, kLine);
    stroke(img, strokePath({{c.x, c.y + m}, {c.x + w * 0.03f, c.y + m + h * 0.05f}, {c.x + w * 0.08f, c.y + m}}, 0.1f),
           line * 0.7f, kLine);
    return img;
}

Image earPicture(float s) {
    const float w = 52 * s, h = 140 * s, line = std::max(1.0f, 4 * s);
    Image img(px(w + 4), px(h + 4));
    const Vec c{float(img.width()) / 2, float(img.height()) / 2};
    furry(img, ellipse(c, w / 2 - line, h / 2 - line), line);
    fill(img, ellipse({c.x, c.y + h * 0.04f}, w * 0.22f, h * 0.36f), kPink);
    return img;
}

// w0 and h0 are in mother units, like the numbers in bunnyRig, and are scaled here. The same shape
// serves as a lying foot (64 x 34, with a pad) and a hanging arm (34 x 64, without).
Image limbPicture(float w0, float h0, float s, bool pads) {
    const float w = w0 * s, h = h0 * s, line = std::max(1.0f, 3.5f * s);
    Image img(px(w + 4), px(h + 4));
    const Vec c{float(img.width()) / 2, float(img.height()) / 2};
    furry(img, roundRect(c.x - w / 2 + line, c.y - h / 2 + line, w - 2 * line, h - 2 * line, std::min(w, h) / 2), line);
    if (pads) fill(img, ellipse({c.x, c.y + h * 0.12f}, w * 0.22f, h * 0.2f), kPink);
    return img;
}

Image tailPicture(float s) {
    const float r = 23 * s;
    Image img(px(2 * r + 4), px(2 * r + 4));
    const Vec c{float(img.width()) / 2, float(img.height()) / 2};
    Shape puff = circle(c, r * 0.7f);
    // Seven puffs 51 degrees apart nearly close the circle (357). They are united before drawing,
    // so the outline follows the outside of the tuft and does not cross it. The farthest point is
    // 0.97 r, inside the canvas.
    for (int i = 0; i < 7; ++i) puff = unite(puff, circle(polar(c, r * 0.55f, float(i) * 51), r * 0.42f));
    furry(img, puff, std::max(1.0f, 3 * s));
    return img;
}

enum class Eyes { Open, Closed, Happy };

// All three kinds use the same canvas size and eye centres, so swapping the attachment during an
// animation does not shift the face.
Image eyesPicture(float s, Eyes kind) {
    const float w = 110 * s, h = 50 * s, line = std::max(1.0f, 4.5f * s);
    Image img(px(w + 4), px(h + 4));
    const Vec c{float(img.width()) / 2, float(img.height()) / 2};
    for (float side : {-1.0f, 1.0f}) {
        const Vec e{c.x + side * w * 0.3f, c.y};
        if (kind == Eyes::Open) {
            fill(img, ellipse(e, w * 0.13f, h * 0.42f), hex(0x241a4a));
            // The highlights are offset the same way in both eyes, not mirrored, so the light
            // seems to come from one side.
            fill(img, circle({e.x - w * 0.04f, e.y - h * 0.16f}, w * 0.05f), kWhite);
            fill(img, circle({e.x + w * 0.04f, e.y + h * 0.18f}, w * 0.025f), withAlpha(kWhite, 0.8f));
        } else if (kind == Eyes::Closed) {
            // The middle point lies lower than the ends, which gives a drooping lid; the happy eye
            // below bends the other way.
            stroke(img, strokePath({{e.x - w * 0.12f, e.y}, {e.x, e.y + h * 0.18f}, {e.x + w * 0.12f, e.y}}, 0.1f),
                   line, hex(0x241a4a));
        } else {
            stroke(img,
                   strokePath(
                       {{e.x - w * 0.12f, e.y + h * 0.12f}, {e.x, e.y - h * 0.2f}, {e.x + w * 0.12f, e.y + h * 0.12f}},
                       0.1f),
                   line, hex(0x241a4a));
        }
    }
    return img;
}

Image blushPicture(float s) {
    const float w = 150 * s, h = 30 * s;
    Image img(px(w + 4), px(h + 4));
    const Vec c{float(img.width()) / 2, float(img.height()) / 2};
    for (float side : {-1.0f, 1.0f})
        fill(img, ellipse({c.x + side * w * 0.36f, c.y}, w * 0.12f, h * 0.4f), withAlpha(hex(0xff7ab0), 0.8f),
             {1, Blend::Over, 2});
    return img;
}

// The rig in "mother" units times s; feetY places the soles.
SkeletonDef bunnyRig(float s, float feetY) {
    SkeletonDef d;
    auto bone = [&](const char* name, const char* parent, float x, float y, float rot = 0) {
        d.bones.push_back({name, parent, x * s, y * s, rot});
    };
    bone("root", "", 0, 0);
    // Bone positions are multiplied by s, so feetY is divided by it first and stays in final
    // skeleton units. For the mother, 167 / 0.75 + 16 is about 238.7, which scales back to 179: 12
    // above the soles, the middle of the foot picture.
    bone("footL", "root", -34, feetY / s + 16);
    bone("footR", "root", 34, feetY / s + 16);
    bone("body", "root", 0, feetY / s + 95);
    bone("tail", "body", 62, -40);
    bone("armL", "body", -56, 28);
    bone("armR", "body", 56, 28);
    bone("head", "body", 0, 120);
    bone("earL", "head", -38, 60, 12);
    bone("earR", "head", 38, 60, -12);
    // Each row is slot, bone and starting attachment. Slots are drawn in this order, back to
    // front: tail and ears go behind the body and head, the face on top. Eyes and blush have no
    // bone of their own and ride on the head.
    const char* order[][3] = {{"tail", "tail", "tail"},      {"earL", "earL", "ear"},    {"earR", "earR", "ear"},
                              {"footL", "footL", "foot"},    {"footR", "footR", "foot"}, {"body", "body", "body"},
                              {"armL", "armL", "arm"},       {"armR", "armR", "arm"},    {"head", "head", "head"},
                              {"eyes", "head", "eyes-open"}, {"blush", "head", "blush"}};
    // The blush starts with zero alpha, so it shows only in animations that key its colour.
    for (auto& o : order) d.slots.push_back({o[0], o[1], o[2], std::string(o[0]) == "blush" ? "ffffff00" : "ffffffff"});
    auto attach = [&](const char* slot, const char* name, Image pic, float x, float y) {
        d.attachments.push_back({slot, name, std::move(pic), x * s, y * s});
    };
    attach("tail", "tail", tailPicture(s), 0, 0);
    // Moved up 62 of its 70 unit half height, so the bone sits near the ear's lower end and the
    // ear swings from its root. The arms below are moved down by 26 for the same reason and turn
    // at the shoulder.
    attach("earL", "ear", earPicture(s), 0, 62);
    attach("earR", "ear", earPicture(s), 0, 62);
    attach("footL", "foot", limbPicture(64, 34, s, true), 0, 0);
    attach("footR", "foot", limbPicture(64, 34, s, true), 0, 0);
    attach("body", "body", bodyPicture(s), 0, 0);
    attach("armL", "arm", limbPicture(34, 64, s, false), 0, -26);
    attach("armR", "arm", limbPicture(34, 64, s, false), 0, -26);
    attach("head", "head", headPicture(s), 0, 0);
    attach("eyes", "eyes-open", eyesPicture(s, Eyes::Open), 0, 6);
    attach("eyes", "eyes-closed", eyesPicture(s, Eyes::Closed), 0, 6);
    attach("eyes", "eyes-happy", eyesPicture(s, Eyes::Happy), 0, 6);
    attach("blush", "blush", blushPicture(s), 0, -22);
    return d;
}

// A calm loop: the scale and rotation tracks end on the value they start with, so repeating it
// shows no jump.
SkeletonAnimation breathing(float duration) {
    SkeletonAnimation a;
    a.bones["body"].scale = {{0, {1, 1}}, {duration / 2, {0.98f, 1.03f}}, {duration, {1, 1}}};
    a.bones["head"].rotate = {{0, 0}, {duration / 2, 3}, {duration, 0}};
    a.bones["earL"].rotate = {{0, 0}, {duration * 0.35f, 6}, {duration * 0.7f, -3}, {duration, 0}};
    a.bones["earR"].rotate = {{0, 0}, {duration * 0.35f, -6}, {duration * 0.7f, 3}, {duration, 0}};
    // One blink of 0.12 seconds at three quarters of the loop, for example from 1.5 to 1.62 in a 2
    // second loop. The duration must be above 0.48 for the blink to end inside it.
    a.slots["eyes"].attachment = {
        {0, "eyes-open"}, {duration * 0.75f, "eyes-closed"}, {duration * 0.75f + 0.12f, "eyes-open"}};
    return a;
}

// One jump, squashed at both ends and stretched on the way up. Height is in mother units and
// scaled by s, since translation works in skeleton units; armLift is an angle and is not scaled.
// The arms and ears get opposite signs because the sides mirror each other.
SkeletonAnimation hop(float duration, float height, float armLift, const char* eyes, float s) {
    SkeletonAnimation a;
    const float h = duration / 2;
    a.bones["root"].translate = {{0, {0, 0}}, {h, {0, height * s}}, {duration, {0, 0}}};
    a.bones["body"].scale = {{0, {1.06f, 0.94f}}, {h * 0.5f, {0.96f, 1.05f}}, {h, {1, 1}}, {duration, {1.06f, 0.94f}}};
    a.bones["armL"].rotate = {{0, -armLift * 0.6f}, {h, -armLift}, {duration, -armLift * 0.6f}};
    a.bones["armR"].rotate = {{0, armLift * 0.6f}, {h, armLift}, {duration, armLift * 0.6f}};
    a.bones["earL"].rotate = {{0, -8}, {h, 10}, {duration, -8}};
    a.bones["earR"].rotate = {{0, 8}, {h, -10}, {duration, 8}};
    // Keyed at time 0, as in breathing, so no animation keeps the face left by the one before it.
    a.slots["eyes"].attachment = {{0, eyes}};
    return a;
}

SkeletonDef motherBunny() {
    constexpr float s = 0.75f;
    // Stands on the portal wall's ledge: 50 units above the node at scale 0.3.
    SkeletonDef d = bunnyRig(s, 167);
    d.animations["idle-1"] = breathing(2.0f);
    SkeletonAnimation wave = breathing(1.2f);
    // Assigning a track replaces the whole one from breathing. The wave gets its own arm, head and
    // eyes, while the body and ears keep breathing.
    wave.bones["armR"].rotate = {{0, 0}, {0.2f, 150}, {0.4f, 120}, {0.6f, 150}, {0.8f, 120}, {1.0f, 150}, {1.2f, 0}};
    wave.bones["head"].rotate = {{0, 0}, {0.3f, -6}, {0.9f, -6}, {1.2f, 0}};
    wave.slots["eyes"].attachment = {{0, "eyes-happy"}, {1.2f, "eyes-open"}};
    d.animations["idle-2"] = wave;
    d.animations["idle"] = hop(0.8f, 26, 40, "eyes-open", s);
    SkeletonAnimation cheer = hop(1.0f, 70, 160, "eyes-happy", s);
    // Fades back to zero alpha at the end, because the mother's other animations do not touch the
    // blush.
    cheer.slots["blush"].colour = {{0, "ffffff00"}, {0.2f, "ffffffff"}, {0.8f, "ffffffff"}, {1.0f, "ffffff00"}};
    cheer.bones["head"].rotate = {{0, 0}, {0.25f, 8}, {0.5f, -8}, {0.75f, 8}, {1.0f, 0}};
    d.animations["hit"] = cheer;
    return d;
}

SkeletonDef trappedBunny() {
    // Sits on the bubble's floor: the game places it 10 below the bubble centre at 0.8.
    constexpr float s = 0.105f;
    SkeletonDef d = bunnyRig(s, 0);
    SkeletonAnimation knock = breathing(1.6f);
    // Paws pressed against the glass, knocking.
    knock.bones["armL"].rotate = {{0, -150}, {0.2f, -165}, {0.4f, -150}, {0.6f, -165}, {0.8f, -150}, {1.6f, -150}};
    knock.bones["armR"].rotate = {{0, 150}, {0.2f, 165}, {0.4f, 150}, {0.6f, 165}, {0.8f, 150}, {1.6f, 150}};
    // The ear bones already lean 12 degrees outward and these angles add to that, so the left ear
    // moves between 37 and 44 degrees, folded aside.
    knock.bones["earL"].rotate = {{0, 25}, {0.8f, 32}, {1.6f, 25}};
    knock.bones["earR"].rotate = {{0, -25}, {0.8f, -32}, {1.6f, -25}};
    d.animations["trapped"] = knock;
    return d;
}

SkeletonDef freedBunny() {
    constexpr float s = 0.2f;
    // Centred on the broken cage.
    SkeletonDef d = bunnyRig(s, -40);
    SkeletonAnimation jump = hop(0.5f, 90, 150, "eyes-happy", s);
    jump.slots["blush"].colour = {{0, "ffffffff"}};
    // With feetY at -40 and scale 0.2 the head lies at 3 and the ear tips reach about 41, so the
    // figure spreads evenly around the node.
    d.animations["free"] = jump;
    return d;
}

}  // namespace

// Each skeleton gets parts drawn at its own scale, not one set resized, so outlines stay visible
// on the small ones.
void drawCharacters(ArtContext& ctx) {
    // The game finds these through its "spine" search path.
    writeSkeleton(ctx.out, "spine/bunnyCannon", "bunny-parts", motherBunny());
    writeSkeleton(ctx.out, "spine/bunny-in-bubble", "bubble-bunny", trappedBunny());
    writeSkeleton(ctx.out, "spine/bunnyfree", "chi-bunny-parts", freedBunny());
}

}  // namespace ag
