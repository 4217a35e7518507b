#pragma once
// Skeletal animation data: bones, slots holding pictures, and animations
// that move the bones and change what the slots show. Two files describe a
// skeleton; the game's asset tool writes both.
//
// ---- Skeleton file (.json) -------------------------------------------------
// Lengths are design units before the loader's scale, y up; angles are degrees
// counter-clockwise; times are seconds. A number that is absent takes its
// default (0, or 1 for scales); a key that is present must have the right type.
// {
//   "skeleton": {...},                 optional; not read
//   "bones": [                         parents before their children
//     {"name": "hip",                  unique
//      "parent": "root",               a bone listed earlier; absent for a root
//      "x": 0, "y": 0,                 place in the parent bone
//      "rotation": 0,                  turn in the parent bone
//      "scaleX": 1, "scaleY": 1}
//   ],
//   "slots": [                         draw order: first is at the back
//     {"name": "body",                 unique
//      "bone": "hip",                  the bone it moves with
//      "attachment": "body",           shown in the setup pose; absent shows nothing
//      "color": "ffffffff"}            "rrggbbaa" (or "rrggbb", opaque) hex; default white
//   ],
//   "skins": {"default": {             the only skin read; others are ignored
//     "body": {                        a slot name
//       "body": {                      an attachment name, unique within the slot
//         "type": "region",            the only type; the default
//         "name": "body-picture",      atlas region; default the attachment name
//         "x": 0, "y": 0,              the picture's centre in its bone
//         "rotation": 0,               its turn in the bone
//         "scaleX": 1, "scaleY": 1,
//         "width": 40, "height": 60}   size shown; default the region's original size
//     }
//   }},
//   "animations": {
//     "walk": {
//       "bones": {"hip": {             a bone name
//         "rotate":    [{"time": 0, "angle": 15}],      degrees added to the setup rotation
//         "translate": [{"time": 0, "x": 0, "y": 4}],   added to the setup place
//         "scale":     [{"time": 0, "x": 1, "y": 1}]    multiplies the setup scale
//       }},
//       "slots": {"body": {            a slot name
//         "attachment": [{"time": 0, "name": "body"}],  an attachment of the slot; null hides
//         "color":      [{"time": 0, "color": "ff0000ff"}]
//       }}
//     }
//   }
// }
// Keys of one timeline are listed in time order. Numbers and colours move
// linearly from key to key; attachments change at their key. Before a
// timeline's first key the setup pose holds; after its last key the last value
// holds. An animation lasts until its latest key of any timeline.
// The loader's scale multiplies bone places, attachment places and sizes and
// translate keys.
//
// ---- Texture atlas (.atlas) ------------------------------------------------
//   body.png                  a page: its image, in the folder of the .atlas
//   size: 256, 128            page size in pixels; optional, must match the image
//   format: RGBA8888          format, filter, repeat and pma are accepted and not used
//   filter: Linear, Linear
//   repeat: none
//   body-picture              a region: its name, unique in the atlas, without ':'
//     rotate: false           true: stored turned 90 degrees clockwise (taking h x w pixels)
//     xy: 2, 2                top-left corner in the page, pixels, y down (required)
//     size: 40, 60            packed size as shown, before any turn (required)
//     orig: 44, 64            untrimmed size; default the packed size
//     offset: 2, 2            packed picture's bottom-left corner in the original, y up
//     index: -1               an integer; not used
//                             (a blank line, then the next page)
// Page names and header lines start at the left edge; region names are not
// indented and carry no ':'; region properties are indented. Every region
// must lie inside its page.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/media/skeleton_atlas.h"

namespace eng {

struct SkeletonBone {
    std::string name;
    int parent = -1;     // an earlier bone's index; -1 for a root
    Vec2 position;       // in the parent, loader scale applied
    float rotation = 0;  // degrees counter-clockwise
    float scaleX = 1, scaleY = 1;
};

// A region attachment resolved against its atlas: a quad in its bone's space.
struct SkeletonAttachment {
    std::string name;
    size_t page = 0;              // index into SkeletonData::pages
    std::array<Vec2, 4> corners;  // bone space: bottom-left, bottom-right, top-left, top-right
    std::array<Vec2, 4> uvs;      // texture coordinates of those corners
};

constexpr int kNoAttachment = -1;

struct SkeletonSlot {
    std::string name;
    int bone = 0;
    int attachment = kNoAttachment;  // setup pose: index into attachments
    Color4 color;
    std::vector<SkeletonAttachment> attachments;  // from the default skin

    // Index of the attachment of that name, or kNoAttachment.
    int findAttachment(std::string_view attachmentName) const;
};

template <class Value>
struct SkeletonKey {
    float time = 0;
    Value value{};
};

struct BoneTimelines {
    int bone = 0;
    std::vector<SkeletonKey<float>> rotate;    // degrees added to the setup rotation
    std::vector<SkeletonKey<Vec2>> translate;  // added to the setup place (loader scale applied)
    std::vector<SkeletonKey<Vec2>> scale;      // multiplies the setup scale
};

struct SlotTimelines {
    int slot = 0;
    std::vector<SkeletonKey<int>> attachment;  // attachment index or kNoAttachment
    std::vector<SkeletonKey<Color4>> color;
};

struct SkeletonAnimation {
    std::string name;
    float duration = 0;  // the latest key time
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
};

struct SkeletonData {
    std::vector<SkeletonBone> bones;
    std::vector<SkeletonSlot> slots;
    std::vector<SkeletonAnimation> animations;  // sorted by name
    std::vector<Ref<Texture>> pages;            // the atlas pages attachments draw from

    // Index of the bone or slot of that name, or -1.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    // The animation of that name, or null.
    const SkeletonAnimation* findAnimation(std::string_view name) const;
};

// A place, counter-clockwise turn and scale as one transform (scale first).
Affine skeletonTransform(Vec2 position, float rotation, float scaleX, float scaleY);

// Reads skeleton JSON against a loaded atlas. On failure returns null and
// says why in error.
std::shared_ptr<const SkeletonData> parseSkeleton(std::string_view json, const TextureAtlas& atlas, float scale,
                                                  std::string& error);

// Reads a skeleton and its atlas through the shared files, cached per
// (json, atlas, scale); scale must be positive. A failure logs a warning
// naming the file and the problem and returns null (and is not cached).
std::shared_ptr<const SkeletonData> loadSkeleton(const std::string& jsonName, const std::string& atlasName,
                                                 float scale);
// Forgets every cached skeleton.
void clearSkeletonCache();

}  // namespace eng
