// Skeleton files read against a loaded atlas (the game's bubble bunny, plus
// one turned region), checked for what posing and playback index by.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/media/skeleton_atlas.h"
#include "engine/media/skeleton_data.h"
#include "engine/media/texture.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kAtlasFile = "skeleton/bubble-bunny.atlas";
// The page size, 127 by 35, is that of the PNG written in atlas(). The last region is stored
// turned: its 9 by 16 takes 16 by 9 on the page, so from 109, 24 it ends at 125, 33, inside the
// page; upright it would reach down to 40, past the edge.
constexpr const char* kAtlas = R"(bubble-bunny.png
size: 127, 35
format: RGBA8888
filter: Linear, Linear
repeat: none
armL/arm
  xy: 71, 2
  size: 8, 11
armR/arm
  xy: 81, 2
  size: 8, 11
blush/blush
  xy: 57, 24
  size: 20, 7
body/body
  xy: 2, 2
  size: 20, 20
earL/ear
  xy: 49, 2
  size: 9, 19
earR/ear
  xy: 60, 2
  size: 9, 19
eyes/eyes-closed
  xy: 91, 2
  size: 16, 9
eyes/eyes-happy
  xy: 109, 2
  size: 16, 9
eyes/eyes-open
  xy: 2, 24
  size: 16, 9
footL/foot
  xy: 31, 24
  size: 11, 8
footR/foot
  xy: 44, 24
  size: 11, 8
head/head
  xy: 24, 2
  size: 23, 20
tail/tail
  xy: 20, 24
  size: 9, 9
extra/turned
  rotate: true
  xy: 109, 24
  size: 9, 16
  orig: 11, 18
  offset: 1, 1
)";

// Never destroyed, and out of the texture cache: its pages must not be
// released after the release queue itself is gone at exit.
const eng::TextureAtlas& atlas() {
    // Built on the first call; later calls return the same object, so the skeletons of all inputs
    // share one atlas. The page and the atlas text must be on disk before loadAtlas is asked for
    // them.
    static const eng::TextureAtlas* loaded = [] {
        fuzz::writePng("skeleton/bubble-bunny.png", 127, 35);
        fuzz::writeFile(kAtlasFile, kAtlas);
        std::optional<eng::TextureAtlas> a = eng::loadAtlas(kAtlasFile);
        fuzz::expect(a.has_value(), "the fuzzer's own atlas loads");
        eng::sharedTextures().clear();
        return new eng::TextureAtlas(std::move(*a));
    }();
    return *loaded;
}

// Works for any key type with a time. Equal neighbours pass, so 0, 0.5, 0.5 is in order for a
// duration of 1, and so does an empty list. A NaN time fails the range test, as its comparisons
// are false.
template <class Key>
void checkKeys(const std::vector<Key>& keys, float duration) {
    for (size_t i = 0; i < keys.size(); ++i) {
        fuzz::expect(keys[i].time >= 0 && keys[i].time <= duration, "keys lie within their animation");
        fuzz::expect(i == 0 || keys[i - 1].time <= keys[i].time, "keys are in time order");
    }
}

// Serves both a slot's starting attachment and its attachment keys, as either may show nothing.
// With three attachments, 0 to 2 and kNoAttachment pass.
bool slotIndexValid(const eng::SkeletonSlot& slot, int attachment) {
    return attachment == eng::kNoAttachment || (attachment >= 0 && size_t(attachment) < slot.attachments.size());
}

void checkSkeleton(const eng::SkeletonData& d) {
    // With parents first, one forward pass can place each bone after its parent, and no cycle is
    // possible: bone 3 may name 0 to 2, or -1 for none.
    for (size_t i = 0; i < d.bones.size(); ++i)
        fuzz::expect(d.bones[i].parent >= -1 && d.bones[i].parent < int(i), "a bone's parent comes before it");
    for (const eng::SkeletonSlot& slot : d.slots) {
        fuzz::expect(slot.bone >= 0 && size_t(slot.bone) < d.bones.size(), "a slot hangs on a bone");
        fuzz::expect(slotIndexValid(slot, slot.attachment), "a slot shows one of its attachments");
        for (const eng::SkeletonAttachment& a : slot.attachments)
            fuzz::expect(a.page < d.pages.size() && d.pages[a.page].get() != nullptr,
                         "an attachment draws from a page");
    }
    fuzz::expect(std::is_sorted(d.animations.begin(), d.animations.end(),
                                [](const auto& a, const auto& b) { return a.name < b.name; }),
                 "animations are sorted by name");
    for (const eng::SkeletonAnimation& anim : d.animations) {
        for (const eng::BoneTimelines& t : anim.bones) {
            fuzz::expect(t.bone >= 0 && size_t(t.bone) < d.bones.size(), "a bone timeline moves a bone");
            checkKeys(t.rotate, anim.duration);
            checkKeys(t.translate, anim.duration);
            checkKeys(t.scale, anim.duration);
        }
        for (const eng::SlotTimelines& t : anim.slots) {
            // Has to come before the key loop below, which indexes d.slots by t.slot.
            fuzz::expect(t.slot >= 0 && size_t(t.slot) < d.slots.size(), "a slot timeline changes a slot");
            checkKeys(t.attachment, anim.duration);
            checkKeys(t.color, anim.duration);
            for (const auto& key : t.attachment)
                fuzz::expect(slotIndexValid(d.slots[size_t(t.slot)], key.value),
                             "a key shows an attachment of its slot");
        }
    }
}

}  // namespace

// setUp goes first because atlas() writes files; calling it here loads the atlas before the first
// input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("skeleton");
    atlas();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    // Null is a legal result for bad input, but only with a reason in error.
    if (std::shared_ptr<const eng::SkeletonData> d = eng::parseSkeleton(fuzz::bytesOf(data, size), atlas(), 1, error))
        checkSkeleton(*d);
    else
        fuzz::expect(!error.empty(), "a refused skeleton says why");
    return 0;
}
