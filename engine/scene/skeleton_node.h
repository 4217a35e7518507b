#pragma once
// A node that shows and plays a skeleton (see skeleton_data.h for the files).
//
// The skeleton's origin is the node's origin; the content size stays zero, so
// the anchor has no effect. Each visible slot is drawn as a textured quad in
// slot order, tinted by the slot's colour and the node's inherited colour and
// opacity. A skeleton whose files fail to load gives an empty node: it shows
// nothing and plays nothing (the loader's warning says why).
//
// Tracks 0..kTrackCount-1 play at once; on a property keyed by several tracks
// the higher track wins. The node advances its tracks by the frame time once
// it is on the running stage. Queue timing is described in skeleton_playback.h.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/skeleton_data.h"
#include "engine/scene/node.h"
#include "engine/scene/skeleton_playback.h"

namespace eng {

class SkeletonNode : public Node {
public:
    static constexpr int kTrackCount = 4;

    // Loads (or takes from the cache) the skeleton; scale multiplies bone
    // places and attachment sizes and must be positive.
    static SkeletonNode* create(const std::string& jsonName, const std::string& atlasName, float scale = 1);

    // True when the skeleton failed to load.
    bool isEmpty() const { return !data_; }

    // Plays the animation on the track from its start now, dropping the queue.
    // An unknown name logs a warning and changes nothing.
    void setAnimation(int track, const std::string& name, bool loop);
    // Queues the animation on the track (see skeleton_playback.h for when
    // it starts). An unknown name logs a warning and changes nothing.
    void addAnimation(int track, const std::string& name, bool loop, float delay);
    // Stops the track; what it animated returns to the setup pose.
    void clearTrack(int track);
    // Name of the animation the track shows now, or empty.
    std::string currentAnimation(int track) const;
    // Every animation of the skeleton, sorted.
    std::vector<std::string> animationNames() const;

    // The bone's transform to node space in the current pose, or nullopt for an unknown bone.
    std::optional<Affine> boneTransform(std::string_view bone) const;
    // Name of the attachment the slot shows now; empty when hidden or unknown.
    std::string slotAttachment(std::string_view slot) const;
    // The slot's colour now, or nullopt for an unknown slot.
    std::optional<Color4> slotColor(std::string_view slot) const;

    void onEnter() override;
    void update(float seconds) override;
    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    SkeletonNode() = default;

private:
    // The named animation, or null after a warning.
    const SkeletonAnimation* animationNamed(const std::string& name) const;
    bool isTrack(int track) const;
    void refreshPose();

    std::shared_ptr<const SkeletonData> data_;
    std::string jsonName_;
    std::array<SkeletonTrack, kTrackCount> tracks_;
    SkeletonPose pose_;
};

}  // namespace eng
