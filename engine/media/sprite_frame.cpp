/*
 * Turns property-list sprite sheets into named frames and keeps them in one map for the process.
 * addSheet() reads and parses a sheet, finds its texture, builds checked frames in a local list,
 * and writes the map last, so an early return leaves the map as it was. Each frame holds a counted
 * reference to its texture, which frames of one sheet share.
 */
#include "engine/media/sprite_frame.h"

#include <filesystem>

#include "engine/media/media_warnings.h"
#include "engine/media/property_list.h"
#include "engine/media/shared_files.h"

namespace eng {

// Stores the values as given; bounds are checked in addSheet(), so other callers must pass a
// rectangle that fits.
SpriteFrame* SpriteFrame::create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) {
    auto* f = new SpriteFrame();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return f;
}

// The texture must not be null, as its size is read here.
SpriteFrame* SpriteFrame::wholeTexture(Texture* texture) {
    Size s = texture->size();
    return create(texture, {0, 0, s.width, s.height}, false, {}, s);
}

SpriteFrameLibrary& sharedSpriteFrames() {
    static SpriteFrameLibrary cache;
    return cache;
}

size_t SpriteFrameLibrary::addSheet(const std::string& plistName, const std::string& textureName) {
    std::optional<std::string> text = sharedFiles().readText(plistName);
    if (!text) return 0;
    std::string error;
    std::optional<PlistValue> root = parsePropertyList(*text, error);
    const PlistValue* frames = root ? root->find("frames") : nullptr;
    if (root && (!frames || frames->type != PlistValue::Type::Dict)) error = "no \"frames\" dictionary";
    if (!error.empty()) {
        warnOnce("sprite sheet '%s': %s", plistName.c_str(), error.c_str());
        return 0;
    }
    std::string textureFile = textureName;
    if (textureFile.empty()) {
        const PlistValue* meta = root->find("metadata");
        std::string named = meta ? meta->textOr("textureFileName", "") : "";
        // The sheet's own name for its texture is relative to the sheet: "ui/hud.plist" naming
        // "hud.png" gives "ui/hud.png". A name from the caller is used unchanged.
        if (!named.empty()) textureFile = (std::filesystem::path(plistName).parent_path() / named).string();
    }
    // Its frames hold the texture for the whole run: preloaded, it is
    // uploaded with the others that stay.
    Texture* texture = textureFile.empty() ? nullptr : sharedTextures().preload(textureFile);
    if (!texture) {
        warnOnce("sprite sheet '%s': its texture '%s' is missing", plistName.c_str(), textureFile.c_str());
        return 0;
    }
    // Check every frame first: a sheet loads whole or not at all.
    std::vector<std::pair<std::string, Ref<SpriteFrame>>> parsed;
    for (const auto& [name, f] : frames->dict) {
        std::optional<Rect> rect = parsePlistRect(f.textOr("frame", ""));
        std::optional<Vec2> offset = parsePlistPoint(f.textOr("offset", "{0,0}"));
        std::optional<Vec2> source = parsePlistPoint(f.textOr("sourceSize", ""));
        const bool rotated = f.flagOr("rotated", false);
        if (!rect || !offset) {
            warnOnce("sprite sheet '%s': frame '%s' has no valid rectangle or offset", plistName.c_str(), name.c_str());
            return 0;
        }
        // A rotated 30 x 50 frame at (10,20) covers 50 x 30 in the texture, reaching (60,50): it
        // fits a 64 x 64 texture, while unrotated it would reach y 70 and be refused.
        Size stored = rotated ? Size{rect->size.height, rect->size.width} : rect->size;
        // Asks for inside rather than outside, so that a NaN place fails too.
        if (!(rect->minX() >= 0 && rect->minY() >= 0 && rect->minX() + stored.width <= texture->size().width &&
              rect->minY() + stored.height <= texture->size().height)) {
            warnOnce("sprite sheet '%s': frame '%s' lies outside its texture", plistName.c_str(), name.c_str());
            return 0;
        }
        Size original = source ? Size{source->x, source->y} : rect->size;
        parsed.emplace_back(name, SpriteFrame::create(texture, *rect, rotated, *offset, original));
    }
    // A name already in the map gets the new frame, yet still counts in the result.
    for (auto& [name, f] : parsed) frames_[name] = f;
    return parsed.size();
}

// The pointer is borrowed: a caller keeping it past a replacement or clear() needs its own Ref.
SpriteFrame* SpriteFrameLibrary::frame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameLibrary::addFrame(const std::string& name, SpriteFrame* f) { frames_[name] = f; }

// Textures of the sheets stay preloaded in sharedTextures().
void SpriteFrameLibrary::clear() {
    frames_.clear();
    forgetToldWarnings();
}

}  // namespace eng
