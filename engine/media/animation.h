#pragma once
// Frame animations: a list of sprite frames shown one after another, and the
// cache of named animations read from property lists.
//
// An animation file is a property list with an "animations" dictionary,
// animation name to
//   frames  <array> of frame names (from the sprite-frame cache)
//   delay   <real>  seconds each frame stays
//   loops   <integer> times the frames play (default 1)

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/media/sprite_frame.h"

namespace eng {

class Animation : public RefCounted {
public:
    static Animation* create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame, unsigned loops);

    const std::vector<Ref<SpriteFrame>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    unsigned loops() const { return loops_; }
    float duration() const { return delay_ * float(frames_.size()) * float(loops_); }

private:
    Animation() = default;

    std::vector<Ref<SpriteFrame>> frames_;
    float delay_ = 0.1f;
    unsigned loops_ = 1;
};

class AnimationLibrary {
public:
    friend AnimationLibrary& sharedAnimations();

    // Adds the animations of a file; a malformed file logs a warning and adds
    // nothing. Frames missing from the sprite-frame cache are warned about
    // and left out. Returns the number of animations added.
    size_t addFile(const std::string& plistName);
    Animation* animation(const std::string& name) const;
    void add(const std::string& name, Animation* animation);
    void clear();

private:
    std::unordered_map<std::string, Ref<Animation>> animations_;
};

// The frame animations of the process.
AnimationLibrary& sharedAnimations();

}  // namespace eng
