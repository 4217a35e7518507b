// Property lists: the XML reader, the point and rectangle texts, and the
// sprite-sheet and animation loaders built on them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/ref_counted.h"
#include "engine/media/animation.h"
#include "engine/media/property_list.h"
#include "engine/media/sprite_frame.h"
#include "engine/media/texture.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kSheet = "sheets/sheet.plist";
constexpr const char* kTexture = "sheets/sheet.png";
constexpr const char* kAnimations = "sheets/animations.plist";
// Large enough for the game's own sheets to load whole.
constexpr int kTextureSize = 2048;

void checkGeometry(std::string_view text) {
    if (std::optional<eng::Rect> r = eng::parsePlistRect(text))
        fuzz::expect(!(r->size.width < 0) && !(r->size.height < 0), "a rectangle has no negative size");
    eng::parsePlistPoint(text);
}

// Visits every value as the loaders would read it.
void walk(const eng::PlistValue& value, int depth) {
    fuzz::expect(depth <= 65, "no value sits deeper than the reader allows");
    for (const auto& [key, member] : value.dict) {
        value.numberOr(key, 0);
        value.textOr(key, "");
        value.flagOr(key, false);
        fuzz::expect(value.find(key) != nullptr, "every member is found by its key");
        walk(member, depth + 1);
    }
    for (const eng::PlistValue& item : value.array) walk(item, depth + 1);
    if (value.type == eng::PlistValue::Type::String) checkGeometry(value.text);
}

// A loaded sheet gave every frame it names, each inside the texture.
void checkSheetFrames(const eng::PlistValue& root) {
    const eng::PlistValue* frames = root.find("frames");
    fuzz::expect(frames != nullptr, "a loaded sheet has frames");
    for (const auto& [name, ignored] : frames->dict) {
        const eng::SpriteFrame* frame = eng::sharedSpriteFrames().frame(name);
        fuzz::expect(frame != nullptr, "every frame of a loaded sheet is cached");
        const eng::Rect r = frame->rect();
        const eng::Size stored = frame->isRotated() ? eng::Size{r.size.height, r.size.width} : r.size;
        fuzz::expect(r.minX() >= 0 && r.minY() >= 0 && r.minX() + stored.width <= kTextureSize &&
                         r.minY() + stored.height <= kTextureSize,
                     "a loaded frame lies inside its texture");
    }
}

void clearCaches() {
    eng::sharedAnimations().clear();
    eng::sharedSpriteFrames().clear();
    eng::sharedTextures().clear();
    eng::ReleaseQueue::drain();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("property_list");
    fuzz::writePng(kTexture, kTextureSize, kTextureSize);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::bytesOf(data, size);
    checkGeometry(text);
    std::string error;
    const std::optional<eng::PlistValue> root = eng::parsePropertyList(text, error);
    if (root) {
        fuzz::expect(error.empty(), "a parsed list reports no error");
        walk(*root, 0);
    } else {
        fuzz::expect(!error.empty(), "a refused list says why");
    }

    // As a sheet whose texture is named by the caller, then by the sheet
    // itself; then as an animation file over the frames the sheet gave.
    fuzz::writeFile(kSheet, text);
    fuzz::writeFile(kAnimations, text);
    if (eng::sharedSpriteFrames().addSheet(kSheet, kTexture) > 0) checkSheetFrames(*root);
    eng::sharedAnimations().addFile(kAnimations);
    clearCaches();
    eng::sharedSpriteFrames().addSheet(kSheet);
    eng::sharedAnimations().addFile(kAnimations);
    clearCaches();
    return 0;
}
