/*
 * Turns a skeleton's JSON text and its atlas into one shared, read-only data object, with names
 * swapped for indices and lengths already scaled. Loading looks in a process-wide cache first, and
 * on a miss reads both files, parses, and stores the result only if everything succeeded. Parsing
 * runs bones, slots, skins, then animations, and that order matters because each step looks up
 * names that earlier steps stored. A problem in the JSON travels back as false up to the reader's
 * entry point, which hands out the message and no partial data.
 */
#include "engine/media/skeleton_data.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "engine/media/media_warnings.h"
#include "engine/media/shared_files.h"

namespace eng {
namespace {

using Json = rapidjson::Value;

// Null means the key is absent, which lets callers tell it from a key that is present with a JSON
// null. The value passed in must already be known to be an object, since FindMember requires one.
// The pointer is into the document and lasts only as long as it does.
const Json* member(const Json& object, const char* key) {
    const auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Passing the length keeps a name whole even if it holds an escaped zero character, where reading
// up to the terminator would cut it short.
std::string nameOf(const Json& text) { return std::string(text.GetString(), text.GetStringLength()); }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length test comes first so that reading digits in pairs never runs past the end. With six
// digits the fourth channel keeps its initial 255: "ff8000" gives 255, 128, 0, 255, while
// "ff000080" gives 255, 0, 0, 128.
std::optional<Color4> parseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint8_t channels[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]), low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = uint8_t(high * 16 + low);
    }
    return Color4{channels[0], channels[1], channels[2], channels[3]};
}

// Reads one skeleton document. Each step returns false after fail() has
// said what is wrong; the first problem stops the read.
class SkeletonReader {
public:
    SkeletonReader(const TextureAtlas& atlas, float scale) : atlas_(atlas), scale_(scale) {}

    // Everything kept is copied out of the JSON document, which is gone when this returns. The
    // error text is written only on failure. Use one reader per document: a second call would
    // append to the same data object that the first call returned.
    std::shared_ptr<const SkeletonData> read(std::string_view json, std::string& error) {
        rapidjson::Document doc;
        // Iterative: a file nested absurdly deep costs heap, not stack.
        doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
        bool ok = true;
        if (doc.HasParseError()) {
            ok = fail(std::string("is not valid JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                      " at byte " + std::to_string(doc.GetErrorOffset()) + ")");
        } else if (!doc.IsObject()) {
            ok = fail("does not hold a JSON object");
        }
        // The leading ok keeps the steps from running on a document that failed to parse or is not
        // an object, where looking up members would not be allowed.
        ok = ok && readBones(doc) && readSlots(doc) && readSkins(doc) && readAnimations(doc);
        if (!ok) {
            error = error_;
            return nullptr;
        }
        // Pages are copied in atlas order, so the page index stored in each attachment is also
        // right for this list. It also gives the data its own references to the textures, because
        // the atlas may be dropped after parsing.
        for (const AtlasPage& page : atlas_.pages) data_->pages.push_back(page.texture);
        return data_;
    }

private:
    bool readBones(const Json& doc) {
        // Bones are the one section that must be present; the other three may be left out.
        const Json* bones = member(doc, "bones");
        if (!bones || !bones->IsArray()) return fail("has no \"bones\" array");
        for (const Json& b : bones->GetArray()) {
            SkeletonBone bone;
            if (!b.IsObject()) return fail("has a bone that is not an object");
            if (!requiredText(b, "name", "a bone", bone.name)) return false;
            const std::string where = "bone '" + bone.name + "'";
            // The search covers only bones stored so far, as the current one is added at the end
            // of the loop.
            if (data_->findBone(bone.name) >= 0) return fail(where + " is listed twice");
            std::string parent;
            if (!optionalText(b, "parent", where, parent)) return false;
            if (!parent.empty()) {
                // Because this bone is not stored yet, it can't name itself or a later bone. A
                // parent's index is therefore always lower than its child's, which rules out
                // cycles and lets one forward pass place every bone after its parent.
                bone.parent = data_->findBone(parent);
                if (bone.parent < 0)
                    return fail(where + " names parent '" + parent + "', which is not listed before it");
            }
            if (!number(b, "x", 0, where, bone.position.x) || !number(b, "y", 0, where, bone.position.y) ||
                !number(b, "rotation", 0, where, bone.rotation) || !number(b, "scaleX", 1, where, bone.scaleX) ||
                !number(b, "scaleY", 1, where, bone.scaleY))
                return false;
            // Only the place takes the loader's scale. Multiplying the bone's own scale as well
            // would shrink or grow children again at each level. With a scale of 0.5, a bone at x
            // 40 is stored at x 20 with its scaleX unchanged.
            bone.position *= scale_;
            data_->bones.push_back(std::move(bone));
        }
        return true;
    }

    bool readSlots(const Json& doc) {
        const Json* slots = member(doc, "slots");
        if (!slots) return true;
        if (!slots->IsArray()) return fail("has \"slots\" that is not an array");
        for (const Json& s : slots->GetArray()) {
            SkeletonSlot slot;
            if (!s.IsObject()) return fail("has a slot that is not an object");
            if (!requiredText(s, "name", "a slot", slot.name)) return false;
            const std::string where = "slot '" + slot.name + "'";
            if (data_->findSlot(slot.name) >= 0) return fail(where + " is listed twice");
            std::string bone;
            if (!requiredText(s, "bone", where, bone)) return false;
            slot.bone = data_->findBone(bone);
            if (slot.bone < 0) return fail(where + " names bone '" + bone + "', which is not listed");
            // The name is kept aside because attachments are not read yet. One entry is added per
            // slot even when the key is absent, so this list and the slots share the same index.
            if (!optionalText(s, "attachment", where, setupAttachments_.emplace_back())) return false;
            if (!color(s, "color", where, slot.color)) return false;
            data_->slots.push_back(std::move(slot));
        }
        return true;
    }

    bool readSkins(const Json& doc) {
        const Json* skins = member(doc, "skins");
        if (skins && !skins->IsObject()) return fail("has \"skins\" that is not an object");
        const Json* skin = skins ? member(*skins, "default") : nullptr;
        if (skin && !skin->IsObject()) return fail("has a default skin that is not an object");
        if (skin) {
            // If a slot's name appears twice in the skin, both entries add to the same slot, and
            // an attachment name repeated across them is still caught as a duplicate.
            for (const auto& entry : skin->GetObject()) {
                const std::string slotName = nameOf(entry.name);
                const int slot = data_->findSlot(slotName);
                if (slot < 0) return fail("skin names slot '" + slotName + "', which is not listed");
                if (!entry.value.IsObject()) return fail("skin entry of slot '" + slotName + "' is not an object");
                for (const auto& a : entry.value.GetObject())
                    if (!readAttachment(data_->slots[size_t(slot)], nameOf(a.name), a.value)) return false;
            }
        }
        // Setup attachments can be checked only now that the skin is read.
        for (size_t i = 0; i < data_->slots.size(); ++i) {
            SkeletonSlot& slot = data_->slots[i];
            // Empty means the slot names no setup attachment, so it keeps kNoAttachment and starts
            // out showing nothing.
            if (setupAttachments_[i].empty()) continue;
            slot.attachment = slot.findAttachment(setupAttachments_[i]);
            if (slot.attachment == kNoAttachment)
                return fail("slot '" + slot.name + "' shows attachment '" + setupAttachments_[i] +
                            "', which its skin does not have");
        }
        return true;
    }

    // Resolves one picture to a finished quad in bone space, so later users need only the bone's
    // transform. The slot must already be in its final place in the list, and the attachment's
    // position in the slot becomes the index that setup poses and keys refer to.
    bool readAttachment(SkeletonSlot& slot, const std::string& name, const Json& a) {
        const std::string where = "attachment '" + name + "' of slot '" + slot.name + "'";
        if (!a.IsObject()) return fail(where + " is not an object");
        if (slot.findAttachment(name) != kNoAttachment) return fail(where + " is listed twice");
        // These are the defaults: optionalText leaves them alone when the key is absent, so an
        // attachment without a "name" looks for a region called the same as itself.
        std::string type = "region", regionName = name;
        if (!optionalText(a, "type", where, type) || !optionalText(a, "name", where, regionName)) return false;
        if (type != "region") return fail(where + " has type '" + type + "'; only regions are supported");
        const AtlasRegion* region = atlas_.find(regionName);
        if (!region) return fail(where + " shows region '" + regionName + "', which the atlas does not have");

        Vec2 place;
        float rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
        if (!number(a, "x", 0, where, place.x) || !number(a, "y", 0, where, place.y) ||
            !number(a, "rotation", 0, where, rotation) || !number(a, "scaleX", 1, where, scaleX) ||
            !number(a, "scaleY", 1, where, scaleY) || !number(a, "width", region->original.width, where, width) ||
            !number(a, "height", region->original.height, where, height))
            return false;
        // The loader's scale enters through the size here and through the place below. It must not
        // be applied to scaleX and scaleY too, or the picture would be scaled twice.
        width *= scale_, height *= scale_;

        // The original picture is centred on the attachment's place; a trimmed
        // one sits inside it by its offset, everything stretched to the size shown.
        const float sx = width / region->original.width, sy = height / region->original.height;
        // Example across: original width 44, packed width 40, offset 2, shown at 88. Then sx is 2,
        // x0 is -44 + 4 = -40 and x1 is -40 + 80 = 40. The trimmed margin of 2 pixels on each side
        // becomes 4 units, so the picture stays where it was in the untrimmed original.
        const float x0 = -width / 2 + region->offset.x * sx, y0 = -height / 2 + region->offset.y * sy;
        const float x1 = x0 + region->rect.size.width * sx, y1 = y0 + region->rect.size.height * sy;
        const Affine local = skeletonTransform(place * scale_, rotation, scaleX, scaleY);
        SkeletonAttachment attachment;
        attachment.name = name;
        attachment.page = region->page;
        attachment.corners = {local.apply({x0, y0}), local.apply({x1, y0}), local.apply({x0, y1}),
                              local.apply({x1, y1})};
        // The page's texture is used here, so the atlas must have its textures loaded; one fresh
        // from parseAtlas does not. The coordinates come in the same corner order as the quad
        // above: bottom-left, bottom-right, top-left, top-right.
        attachment.uvs = regionTextureCorners(*region, atlas_.pages[region->page].texture->size());
        slot.attachments.push_back(std::move(attachment));
        return true;
    }

    bool readAnimations(const Json& doc) {
        const Json* animations = member(doc, "animations");
        if (!animations) return true;
        if (!animations->IsObject()) return fail("has \"animations\" that is not an object");
        for (const auto& entry : animations->GetObject()) {
            SkeletonAnimation animation;
            animation.name = nameOf(entry.name);
            if (data_->findAnimation(animation.name)) return fail("animation '" + animation.name + "' is listed twice");
            if (!entry.value.IsObject()) return fail("animation '" + animation.name + "' is not an object");
            if (!readBoneTimelines(entry.value, animation) || !readSlotTimelines(entry.value, animation)) return false;
            data_->animations.push_back(std::move(animation));
        }
        // Sorting makes the order independent of the file. It is done once all are read, and
        // nothing holds a pointer or index to an animation before this point.
        std::sort(data_->animations.begin(), data_->animations.end(),
                  [](const SkeletonAnimation& a, const SkeletonAnimation& b) { return a.name < b.name; });
        return true;
    }

    bool readBoneTimelines(const Json& anim, SkeletonAnimation& animation) {
        const Json* bones = member(anim, "bones");
        if (!bones) return true;
        if (!bones->IsObject()) return fail("animation '" + animation.name + "' has \"bones\" that is not an object");
        for (const auto& entry : bones->GetObject()) {
            const std::string boneName = nameOf(entry.name);
            const std::string where = "animation '" + animation.name + "', bone '" + boneName + "'";
            BoneTimelines t;
            t.bone = data_->findBone(boneName);
            if (t.bone < 0) return fail(where + " is not a bone of the skeleton");
            if (!entry.value.IsObject()) return fail(where + " is not an object");
            // The three readers below differ in their defaults: 0 for angles and offsets, which
            // are added, and 1 for factors, which multiply. A key that gives only a time therefore
            // means the setup pose.
            const auto angle = [&](const Json& key, const std::string& at, float& out) {
                return number(key, "angle", 0, at, out);
            };
            const auto offset = [&](const Json& key, const std::string& at, Vec2& out) {
                if (!number(key, "x", 0, at, out.x) || !number(key, "y", 0, at, out.y)) return false;
                // Offsets are added to bone places that already carry the loader's scale, so they
                // need the same scale. Angles and factors have no length in them and stay as they
                // are.
                out *= scale_;
                return true;
            };
            const auto factor = [&](const Json& key, const std::string& at, Vec2& out) {
                return number(key, "x", 1, at, out.x) && number(key, "y", 1, at, out.y);
            };
            if (!keys(entry.value, "rotate", where, animation, t.rotate, angle) ||
                !keys(entry.value, "translate", where, animation, t.translate, offset) ||
                !keys(entry.value, "scale", where, animation, t.scale, factor))
                return false;
            animation.bones.push_back(std::move(t));
        }
        return true;
    }

    bool readSlotTimelines(const Json& anim, SkeletonAnimation& animation) {
        const Json* slots = member(anim, "slots");
        if (!slots) return true;
        if (!slots->IsObject()) return fail("animation '" + animation.name + "' has \"slots\" that is not an object");
        for (const auto& entry : slots->GetObject()) {
            const std::string slotName = nameOf(entry.name);
            const std::string where = "animation '" + animation.name + "', slot '" + slotName + "'";
            SlotTimelines t;
            t.slot = data_->findSlot(slotName);
            if (t.slot < 0) return fail(where + " is not a slot of the skeleton");
            if (!entry.value.IsObject()) return fail(where + " is not an object");
            // This reference stays valid, and the indices taken from it stay right, because slots
            // and their attachments no longer change once the skin has been read.
            const SkeletonSlot& slot = data_->slots[size_t(t.slot)];
            const auto shown = [&](const Json& key, const std::string& at, int& out) {
                const Json* name = member(key, "name");
                // A missing name is an error, while an explicit null is a valid key that hides the
                // picture.
                if (!name || !(name->IsNull() || name->IsString())) return fail(at + " needs a \"name\" text or null");
                out = name->IsNull() ? kNoAttachment : slot.findAttachment(nameOf(*name));
                // The index alone can't tell a null from an unknown name, since both give
                // kNoAttachment, so the JSON value is tested again.
                if (!name->IsNull() && out == kNoAttachment)
                    return fail(at + " shows attachment '" + nameOf(*name) + "', which the slot does not have");
                return true;
            };
            const auto tint = [&](const Json& key, const std::string& at, Color4& out) {
                return color(key, "color", at, out);
            };
            if (!keys(entry.value, "attachment", where, animation, t.attachment, shown) ||
                !keys(entry.value, "color", where, animation, t.color, tint))
                return false;
            animation.slots.push_back(std::move(t));
        }
        return true;
    }

    // A timeline: an array of keys in time order, each read by readValue.
    template <class Value, class ReadValue>
    bool keys(const Json& owner, const char* timeline, const std::string& where, SkeletonAnimation& animation,
              std::vector<SkeletonKey<Value>>& out, const ReadValue& readValue) {
        // An absent timeline and an empty array both leave the list empty and succeed. The value
        // reader is called with each key and a text saying where it is, for its error messages.
        const Json* list = member(owner, timeline);
        if (!list) return true;
        const std::string at = where + " " + timeline;
        if (!list->IsArray()) return fail(at + " is not an array");
        for (const Json& k : list->GetArray()) {
            SkeletonKey<Value> key;
            if (!k.IsObject()) return fail(at + " has a key that is not an object");
            if (!number(k, "time", 0, at, key.time) || !readValue(k, at, key.value)) return false;
            if (key.time < 0) return fail(at + " has a key before time 0");
            // Equal times pass, so two keys may share a moment to make a jump: 0, 0.5, 0.5 is
            // accepted, but 0.4 after 0.5 is refused.
            if (!out.empty() && key.time < out.back().time) return fail(at + " has keys out of time order");
            // The duration grows over all timelines of the animation, whichever bone or slot they
            // belong to. Keys ending at 1.0 and 1.5 give 1.5, and an animation without keys lasts
            // 0.
            animation.duration = std::max(animation.duration, key.time);
            out.push_back(key);
        }
        return true;
    }

    // Always sets out on success, to the fallback if the key is absent, so callers need not
    // prepare it. This differs from optionalText and color.
    bool number(const Json& object, const char* key, float fallback, const std::string& where, float& out) {
        const Json* v = member(object, key);
        if (!v) {
            out = fallback;
            return true;
        }
        // The type is tested first because GetDouble needs a number. The range is tested as a
        // double before narrowing, since converting a value such as 1e39 to float is undefined.
        if (!v->IsNumber() || std::fabs(v->GetDouble()) > std::numeric_limits<float>::max())
            return fail(where + ": \"" + key + "\" is not a number in range");
        out = float(v->GetDouble());
        return true;
    }

    // Leaves out as it is when the key is absent.
    bool optionalText(const Json& object, const char* key, const std::string& where, std::string& out) {
        const Json* v = member(object, key);
        if (!v) return true;
        // An empty text is accepted and stored. For a bone's "parent" or a slot's "attachment" it
        // then has the same effect as leaving the key out.
        if (!v->IsString()) return fail(where + ": \"" + key + "\" is not a text");
        out = nameOf(*v);
        return true;
    }

    // Missing, of the wrong type and empty all give the same error, so a name read this way is
    // never empty.
    bool requiredText(const Json& object, const char* key, const std::string& where, std::string& out) {
        const Json* v = member(object, key);
        if (!v || !v->IsString() || v->GetStringLength() == 0) return fail(where + " needs a \"" + key + "\" text");
        out = nameOf(*v);
        return true;
    }

    // Leaves out as it is when the key is absent.
    bool color(const Json& object, const char* key, const std::string& where, Color4& out) {
        const Json* v = member(object, key);
        if (!v) return true;
        // The temporary string lives until the end of this statement, and the colour is copied out
        // of it by then, so passing it as a view is fine.
        std::optional<Color4> c = v->IsString() ? parseHexColor(nameOf(*v)) : std::nullopt;
        if (!c) return fail(where + ": \"" + key + "\" is not an \"rrggbbaa\" colour");
        out = *c;
        return true;
    }

    // Returns false so that a caller can report and leave in one statement.
    bool fail(const std::string& what) {
        error_ = what;
        return false;
    }

    // Held by reference, so the atlas must outlive the reader.
    const TextureAtlas& atlas_;
    const float scale_;
    std::shared_ptr<SkeletonData> data_ = std::make_shared<SkeletonData>();
    std::vector<std::string> setupAttachments_;  // by slot, read before the skin
    std::string error_;
};

// Never destroyed: its textures must not be released after the release queue
// itself is gone at exit.
std::map<std::string, std::shared_ptr<const SkeletonData>>& cache() {
    static auto* skeletons = new std::map<std::string, std::shared_ptr<const SkeletonData>>();
    return *skeletons;
}

// The line breaks keep the two names apart, so "ab" with "c" differs from "a" with "bc". The scale
// goes in as its exact bits because to_string on a float keeps only six decimals and would give
// two tiny scales the same key.
std::string cacheKey(const std::string& jsonName, const std::string& atlasName, float scale) {
    uint32_t bits = 0;
    std::memcpy(&bits, &scale, sizeof bits);
    return jsonName + '\n' + atlasName + '\n' + std::to_string(bits);
}

}  // namespace

// Walks the list in order. Attachment names are unique within a slot after loading, so the first
// match is the only one.
int SkeletonSlot::findAttachment(std::string_view attachmentName) const {
    for (size_t i = 0; i < attachments.size(); ++i)
        if (attachments[i].name == attachmentName) return int(i);
    return kNoAttachment;
}

int SkeletonData::findBone(std::string_view name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

// The pointer is into the animations list, so it is valid only while the skeleton data is held.
const SkeletonAnimation* SkeletonData::findAnimation(std::string_view name) const {
    for (const SkeletonAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// The scale and turn apply first and the place last, so the place itself is neither turned nor
// scaled. The angle's sign is flipped to pass a counter-clockwise turn on to
// Affine::rotationScale.
Affine skeletonTransform(Vec2 position, float rotation, float scaleX, float scaleY) {
    return Affine::translation(position.x, position.y) * Affine::rotationScale(-rotation, scaleX, scaleY);
}

std::shared_ptr<const SkeletonData> parseSkeleton(std::string_view json, const TextureAtlas& atlas, float scale,
                                                  std::string& error) {
    return SkeletonReader(atlas, scale).read(json, error);
}

std::shared_ptr<const SkeletonData> loadSkeleton(const std::string& jsonName, const std::string& atlasName,
                                                 float scale) {
    assert(scale > 0 && "a skeleton's scale must be positive");
    const std::string key = cacheKey(jsonName, atlasName, scale);
    // A hit returns the same shared object without touching the files, so changes on disk are not
    // seen until the cache is cleared.
    if (auto it = cache().find(key); it != cache().end()) return it->second;

    if (!sharedFiles().exists(jsonName)) {
        warnOnce("skeleton '%s' not found", jsonName.c_str());
        return nullptr;
    }
    std::optional<std::string> json = sharedFiles().readText(jsonName);
    if (!json) return nullptr;
    // Done after the JSON text is in hand, so a missing skeleton file does not cost loading the
    // page images. The atlas itself is dropped on return; the data keeps the page textures.
    std::optional<TextureAtlas> atlas = loadAtlas(atlasName);
    if (!atlas) {
        warnOnce("skeleton '%s' has no usable atlas '%s'", jsonName.c_str(), atlasName.c_str());
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const SkeletonData> data = parseSkeleton(*json, *atlas, scale, error);
    if (!data) {
        warnOnce("skeleton '%s': %s", jsonName.c_str(), error.c_str());
        return nullptr;
    }
    // Only a complete skeleton gets here, so after a failure the next call tries the files again.
    cache()[key] = data;
    return data;
}

// Skeletons still held elsewhere stay alive through their shared pointers. A later load builds a
// new object, so old and new copies of one skeleton can exist side by side.
void clearSkeletonCache() {
    cache().clear();
    forgetToldWarnings();
}

}  // namespace eng
