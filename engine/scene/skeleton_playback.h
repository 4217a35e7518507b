#pragma once
// How a skeleton plays: tracks say which animation shows and how far into it,
// and the pose lays those animations over the setup pose and gives each
// bone's transform in the skeleton's space.
//
// A track plays one animation at a time and queues the ones to follow.
// When a queued entry starts: once the entry before it has played `delay`
// seconds (counting every loop), or, for a delay of zero or less, once that
// entry has played its duration (a non-looping one has ended; a looping one
// has finished its first cycle). Delays count from when the entry before
// starts; an entry queued on an empty track counts from the moment it is
// queued. The time by which a frame overshoots the start carries into the
// new entry, so a chain stays in step with the clock.

#include <deque>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/media/skeleton_data.h"

namespace eng {

// ---- Pose --------------------------------------------------------------------

struct BonePose {
    Vec2 position;
    float rotation = 0;  // degrees counter-clockwise
    float scaleX = 1, scaleY = 1;
};

struct SlotPose {
    int attachment = kNoAttachment;
    Color4 color;
};

struct SkeletonPose {
    std::vector<BonePose> bones;  // in the parent bone
    std::vector<SlotPose> slots;
    std::vector<Affine> world;  // bone to skeleton space, after computeBoneWorlds
};

// Puts every bone and slot back to the setup pose (reusing the pose's storage).
void resetToSetup(const SkeletonData& data, SkeletonPose& pose);

// Lays an animation at `time` seconds (0..duration) over the pose: each keyed
// property takes the animation's value; unkeyed ones keep what they have.
void applyAnimation(const SkeletonData& data, const SkeletonAnimation& animation, float time, SkeletonPose& pose);

// Each bone's transform to skeleton space: its parent's times its own.
void computeBoneWorlds(const SkeletonData& data, SkeletonPose& pose);

// ---- Tracks ------------------------------------------------------------------

// One track: the animation it shows now and the ones queued to follow.
class SkeletonTrack {
public:
    // Plays this animation from its start, dropping the queue.
    void set(const SkeletonAnimation* animation, bool loop);
    // Queues an animation after the last queued or playing one.
    void add(const SkeletonAnimation* animation, bool loop, float delay);
    // Stops and forgets everything.
    void clear();
    // Moves the clock on, starting queued entries whose time has come.
    void advance(double seconds);

    // The animation shown now, or null.
    const SkeletonAnimation* current() const;
    // Seconds into the current animation to show: wrapped by its duration
    // when looping, held at its end when not.
    float poseTime() const;

private:
    struct Entry {
        const SkeletonAnimation* animation = nullptr;  // null: a wait with nothing shown
        bool loop = false;
        float delay = 0;
        double played = 0;
    };

    // Starts queued entries that are due; the new entry may have played at
    // most `budget` seconds (the time this step moved on).
    void startDue(double budget);

    std::optional<Entry> current_;
    std::deque<Entry> queue_;
};

}  // namespace eng
