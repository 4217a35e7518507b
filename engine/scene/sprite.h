#pragma once
// A node that shows one sprite frame (a picture, or part of a sheet). Its
// content size is the frame's original size. A sprite whose file or frame is
// missing stays empty: it shows nothing and a warning says why.

#include <string>

#include "engine/media/sprite_frame.h"
#include "engine/scene/node.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();
    // From an image file (through the texture cache).
    static Sprite* fromFile(const std::string& fileName);
    // From a frame of the sprite-frame cache.
    static Sprite* fromFrameName(const std::string& frameName);

    // Shows this frame; the content size follows it.
    void setSpriteFrame(SpriteFrame* frame);
    // From the cache; a missing name warns and leaves the sprite as it is.
    void setSpriteFrame(const std::string& frameName);
    // The whole image file; a missing file warns and leaves the sprite as it is.
    void setTextureFile(const std::string& fileName);
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    bool isEmpty() const { return !frame_; }

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool flip) { flipX_ = flip; }
    void setFlippedY(bool flip) { flipY_ = flip; }

    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    Sprite();

private:
    Ref<SpriteFrame> frame_;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace eng
