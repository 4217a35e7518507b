/*
 * Turns a SkeletonDef into three files that refer to each other: a page picture holding the
 * attachment pictures, a text atlas saying where each region sits on it, and a JSON skeleton.
 * Packing comes first because the atlas needs the positions it yields. The JSON then streams
 * through one writer that is handed from section to section, so a section must close whatever it
 * opens or the next one lands at the wrong depth. Region names tie the JSON to the atlas, and both
 * sides take them from the same helper.
 */
#include "tools/assetgen/skeleton_writer.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>

#include "tools/assetgen/packer.h"

namespace ag {
namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// Writes a key and its value as a pair. 12.3456 becomes 1235 hundredths and goes out as 12.35. Key
// times pass through here too, so two keys less than a hundredth of a second apart can end up with
// the same time.
void number(Writer& w, const char* key, float v) {
    w.Key(key);
    // Whole hundredths keep the text short and the same on every run.
    w.Double(double(std::lround(double(v) * 100.0)) / 100.0);
}

// Slot "arm" with attachment "open" gives "arm/open". The slot part keeps equal attachment names
// on different slots apart; the same slot and name twice would give two regions one name.
std::string regionName(const SkeletonAttachment& a) { return a.slot + "/" + a.name; }

std::string atlasText(const std::string& pageFile, const PackedPage& page) {
    std::string t = pageFile + "\nsize: " + std::to_string(page.width) + ", " + std::to_string(page.height) +
                    "\nformat: RGBA8888\nfilter: Linear, Linear\nrepeat: none\n";
    // Sorting pointers leaves the page untouched and copies no pictures. Name order makes the text
    // independent of the order in which the packer placed the items.
    std::vector<const PackedItem*> byName;
    for (const PackedItem& it : page.items) byName.push_back(&it);
    std::sort(byName.begin(), byName.end(), [](auto* a, auto* b) { return a->name < b->name; });
    for (const PackedItem* it : byName) {
        const std::string w = std::to_string(it->image.width()), h = std::to_string(it->image.height());
        // Here orig repeats size and the offset is zero, which describes a region that is neither
        // trimmed nor turned. A packer that did either would need these fields to follow it.
        t += it->name + "\n  rotate: false\n  xy: " + std::to_string(it->x) + ", " + std::to_string(it->y) +
             "\n  size: " + w + ", " + h + "\n  orig: " + w + ", " + h + "\n  offset: 0, 0\n  index: -1\n";
    }
    return t;
}

// Bones go out in the order of def.bones, unchecked, so the caller must keep parents ahead of
// their children.
void writeBones(Writer& w, const SkeletonDef& def) {
    w.Key("bones");
    w.StartArray();
    for (const SkeletonBone& b : def.bones) {
        w.StartObject();
        w.Key("name"), w.String(b.name.c_str());
        // The comma joins both calls into one statement, so the if covers key and value together.
        // A root bone gets no parent key at all.
        if (!b.parent.empty()) w.Key("parent"), w.String(b.parent.c_str());
        number(w, "x", b.x);
        number(w, "y", b.y);
        number(w, "rotation", b.rotation);
        w.EndObject();
    }
    w.EndArray();
}

// Writes the slots twice: first as a list in drawing order, then as keys of the default skin,
// where each slot holds its attachments.
void writeSlotsAndSkin(Writer& w, const SkeletonDef& def) {
    w.Key("slots");
    w.StartArray();
    for (const SkeletonSlot& s : def.slots) {
        w.StartObject();
        w.Key("name"), w.String(s.name.c_str());
        w.Key("bone"), w.String(s.bone.c_str());
        if (!s.attachment.empty()) w.Key("attachment"), w.String(s.attachment.c_str());
        w.Key("color"), w.String(s.colour.c_str());
        w.EndObject();
    }
    w.EndArray();
    w.Key("skins");
    w.StartObject();
    w.Key("default");
    w.StartObject();
    // A slot without attachments still gets an empty object. An attachment whose slot name matches
    // no slot is left out of the JSON, though its picture is still packed.
    for (const SkeletonSlot& s : def.slots) {
        w.Key(s.name.c_str());
        w.StartObject();
        for (const SkeletonAttachment& a : def.attachments) {
            if (a.slot != s.name) continue;
            w.Key(a.name.c_str());
            w.StartObject();
            w.Key("type"), w.String("region");
            w.Key("name"), w.String(regionName(a).c_str());
            number(w, "x", a.x);
            number(w, "y", a.y);
            number(w, "rotation", a.rotation);
            // A size of zero or below falls back to the picture's pixels. A 128 pixel wide picture
            // with width 64 is shown at 64, which allows art at twice the shown resolution.
            number(w, "width", a.width > 0 ? a.width : float(a.picture.width()));
            number(w, "height", a.height > 0 ? a.height : float(a.picture.height()));
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
}

// The maps iterate in name order, so the output doesn't depend on the order in which animations
// were added. Keys within a timeline keep their list order, and empty timelines are skipped.
void writeAnimations(Writer& w, const SkeletonDef& def) {
    w.Key("animations");
    w.StartObject();
    for (const auto& [name, anim] : def.animations) {
        w.Key(name.c_str());
        w.StartObject();
        if (!anim.bones.empty()) {
            w.Key("bones");
            w.StartObject();
            for (const auto& [bone, keys] : anim.bones) {
                w.Key(bone.c_str());
                w.StartObject();
                if (!keys.rotate.empty()) {
                    w.Key("rotate");
                    w.StartArray();
                    for (auto [t, a] : keys.rotate)
                        w.StartObject(), number(w, "time", t), number(w, "angle", a), w.EndObject();
                    w.EndArray();
                }
                // Both timelines hold a time and an x, y pair, so one loop body serves them. The
                // pairs carry pointers to avoid copying the key lists.
                for (auto [label, list] : {std::pair{"translate", &keys.translate}, std::pair{"scale", &keys.scale}}) {
                    if (list->empty()) continue;
                    w.Key(label);
                    w.StartArray();
                    for (auto [t, xy] : *list)
                        w.StartObject(), number(w, "time", t), number(w, "x", xy.first), number(w, "y", xy.second),
                            w.EndObject();
                    w.EndArray();
                }
                w.EndObject();
            }
            w.EndObject();
        }
        if (!anim.slots.empty()) {
            w.Key("slots");
            w.StartObject();
            for (const auto& [slot, keys] : anim.slots) {
                w.Key(slot.c_str());
                w.StartObject();
                if (!keys.attachment.empty()) {
                    w.Key("attachment");
                    w.StartArray();
                    for (const auto& [t, n] : keys.attachment) {
                        w.StartObject(), number(w, "time", t), w.Key("name");
                        // An empty name means the slot shows nothing from this time on, written as
                        // null so that it can't be read as an attachment's name.
                        if (n.empty())
                            w.Null();
                        else
                            w.String(n.c_str());
                        w.EndObject();
                    }
                    w.EndArray();
                }
                if (!keys.colour.empty()) {
                    w.Key("color");
                    w.StartArray();
                    for (const auto& [t, c] : keys.colour)
                        w.StartObject(), number(w, "time", t), w.Key("color"), w.String(c.c_str()), w.EndObject();
                    w.EndArray();
                }
                w.EndObject();
            }
            w.EndObject();
        }
        w.EndObject();
    }
    w.EndObject();
}

}  // namespace

void writeSkeleton(Output& out, const std::string& folder, const std::string& stem, const SkeletonDef& def) {
    std::vector<PackedItem> items;
    // The zeros are placeholders: the atlas reads its positions from the page that pack returns,
    // not from this list.
    for (const SkeletonAttachment& a : def.attachments) items.push_back({regionName(a), a.picture, 0, 0});
    const PackedPage page = pack(items, 2);
    // The atlas names the picture without a folder, since both are written side by side.
    const std::string pageFile = stem + ".png";
    out.writePng(folder + "/" + pageFile, renderPage(page));
    out.writeFile(folder + "/" + stem + ".atlas", atlasText(pageFile, page));

    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.SetIndent(' ', 1);
    w.StartObject();
    w.Key("skeleton");
    w.StartObject();
    w.Key("images"), w.String("./");
    w.EndObject();
    writeBones(w, def);
    writeSlotsAndSkin(w, def);
    writeAnimations(w, def);
    w.EndObject();
    out.writeFile(folder + "/" + stem + ".json", std::string(buffer.GetString(), buffer.GetSize()) + "\n");
}

}  // namespace ag
