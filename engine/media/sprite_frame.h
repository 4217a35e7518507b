#pragma once
// A named picture inside a texture, and the cache of frames from sprite
// sheets.
//
// A sheet is a property list with a "frames" dictionary, frame name to
//   frame       "{{x,y},{w,h}}"  the picture's rectangle in the texture (pixels,
//                                 y down), size as drawn (before any rotation)
//   offset      "{x,y}"          centre of the trimmed picture minus centre of the
//                                 original, y up
//   rotated     <true/>|<false/> stored turned 90 degrees clockwise, taking h × w
//   sourceSize  "{w,h}"          size of the original, untrimmed picture
// and an optional "metadata" dictionary whose "textureFileName" names the
// texture when the caller does not.

#include <string>
#include <unordered_map>

#include "engine/media/texture.h"

namespace eng {

class SpriteFrame : public RefCounted {
public:
    static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
    // The whole texture as one frame.
    static SpriteFrame* wholeTexture(Texture* texture);

    Texture* texture() const { return texture_.get(); }
    Rect rect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 offset() const { return offset_; }
    Size originalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;

    Ref<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

class SpriteFrameLibrary {
public:
    friend SpriteFrameLibrary& sharedSpriteFrames();

    // Adds every frame of a sheet; the texture is named here or, when empty,
    // by the sheet. A malformed sheet logs a warning and adds nothing.
    // Returns the number of frames added.
    size_t addSheet(const std::string& plistName, const std::string& textureName = {});
    // The frame of that name, or null.
    SpriteFrame* frame(const std::string& name) const;
    void addFrame(const std::string& name, SpriteFrame* frame);
    size_t size() const { return frames_.size(); }
    void clear();

private:
    std::unordered_map<std::string, Ref<SpriteFrame>> frames_;
};

// The sprite frames of the process.
SpriteFrameLibrary& sharedSpriteFrames();

}  // namespace eng
