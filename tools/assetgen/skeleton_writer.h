#pragma once
// Skeletons for the engine's skeletal animation: bones, slots with region
// attachments, animations with rotate, translate, scale, attachment and
// colour keys. Written as a JSON skeleton file plus a text atlas and its
// page picture.

#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"
#include "tools/assetgen/output.h"

namespace ag {

struct SkeletonBone {
    std::string name, parent;  // parent empty for the root
    float x = 0, y = 0, rotation = 0;
};

struct SkeletonSlot {
    std::string name, bone, attachment;  // attachment shown in the setup pose
    std::string colour = "ffffffff";
};

// A picture on a slot, centred at (x, y) of the slot's bone.
struct SkeletonAttachment {
    std::string slot, name;
    Image picture;
    float x = 0, y = 0, rotation = 0;
    float width = 0, height = 0;  // size shown; 0 takes the picture's size
};

struct BoneKeys {
    std::vector<std::pair<float, float>> rotate;  // time, degrees
    std::vector<std::pair<float, std::pair<float, float>>> translate, scale;
};

struct SlotKeys {
    std::vector<std::pair<float, std::string>> attachment;  // empty name hides
    std::vector<std::pair<float, std::string>> colour;      // "rrggbbaa"
};

struct SkeletonAnimation {
    std::map<std::string, BoneKeys> bones;
    std::map<std::string, SlotKeys> slots;
};

struct SkeletonDef {
    std::vector<SkeletonBone> bones;  // parents first
    std::vector<SkeletonSlot> slots;  // back to front
    std::vector<SkeletonAttachment> attachments;
    std::map<std::string, SkeletonAnimation> animations;
};

// Writes folder/stem.json, folder/stem.atlas and folder/stem.png under the
// output root; region names are "slot/attachment".
void writeSkeleton(Output& out, const std::string& folder, const std::string& stem, const SkeletonDef& def);

}  // namespace ag
