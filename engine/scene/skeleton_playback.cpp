/*
 * Holds the two halves of playback: functions that build a pose, and the clock and queue of a
 * track. A pose is built in a fixed order: resetToSetup, then applyAnimation for each playing
 * animation, then computeBoneWorlds. A track supplies the animation through current and its time
 * through poseTime. Within a track, a queue that is not empty implies that current_ is set; set,
 * add and clear keep this, and startDue relies on it.
 */
#include "engine/scene/skeleton_playback.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Frame times are sums of 1/60; a delay of a whole number of frames starts on
// that frame, not one later.
constexpr double kSlack = 1e-6;

float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
Color4 lerp(Color4 a, Color4 b, float t) {
    // With t between 0 and 1 the result stays between the two bytes, so the cast cannot wrap.
    // Halfway from 0 to 255 is 127.5, which rounds to 128.
    const auto channel = [t](uint8_t x, uint8_t y) { return uint8_t(std::lround(lerp(x, y, t))); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// The first key later than time; keys.begin() means time is before them all.
template <class Value>
auto keyAfter(const std::vector<SkeletonKey<Value>>& keys, float time) {
    // The binary search needs keys sorted by time. At exactly a key's time it returns the
    // following key, so the key just reached is the one before the result.
    return std::upper_bound(keys.begin(), keys.end(), time,
                            [](float t, const SkeletonKey<Value>& k) { return t < k.time; });
}

// Linear between the keys around time; false before the first key.
template <class Value>
bool sample(const std::vector<SkeletonKey<Value>>& keys, float time, Value& out) {
    const auto next = keyAfter(keys, time);
    if (next == keys.begin()) return false;
    const auto prev = next - 1;
    // Past the last key its value holds.
    if (next == keys.end()) {
        out = prev->value;
    } else {
        // prev->time <= time < next->time here, so the divisor is above zero. With keys 10 at 1 s
        // and 20 at 3 s, time 1.5 gives a fraction of 0.25 and the value 12.5.
        out = lerp(prev->value, next->value, (time - prev->time) / (next->time - prev->time));
    }
    return true;
}

}  // namespace

// ---- Pose --------------------------------------------------------------------

void resetToSetup(const SkeletonData& data, SkeletonPose& pose) {
    // Bones and slots are overwritten in full below, but pose.world is left stale until
    // computeBoneWorlds runs.
    pose.bones.resize(data.bones.size());
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const SkeletonBone& b = data.bones[i];
        pose.bones[i] = {b.position, b.rotation, b.scaleX, b.scaleY};
    }
    pose.slots.resize(data.slots.size());
    for (size_t i = 0; i < data.slots.size(); ++i) pose.slots[i] = {data.slots[i].attachment, data.slots[i].color};
}

void applyAnimation(const SkeletonData& data, const SkeletonAnimation& animation, float time, SkeletonPose& pose) {
    for (const BoneTimelines& t : animation.bones) {
        const SkeletonBone& setup = data.bones[size_t(t.bone)];
        BonePose& bone = pose.bones[size_t(t.bone)];
        float angle = 0;
        Vec2 v;
        // Keys are relative to the setup pose, not to the pose so far: setup 30 with key 15 gives
        // 45 whatever a lower track wrote. Angles blend as plain numbers, so going from 170 to
        // -170 passes through 0.
        if (sample(t.rotate, time, angle)) bone.rotation = setup.rotation + angle;
        if (sample(t.translate, time, v)) bone.position = setup.position + v;
        if (sample(t.scale, time, v)) bone.scaleX = setup.scaleX * v.x, bone.scaleY = setup.scaleY * v.y;
    }
    for (const SlotTimelines& t : animation.slots) {
        SlotPose& slot = pose.slots[size_t(t.slot)];
        // Attachments step: the latest key at or before time holds.
        const auto next = keyAfter(t.attachment, time);
        if (next != t.attachment.begin()) slot.attachment = (next - 1)->value;
        Color4 c;
        // Unlike the bone values, a colour key replaces the setup colour outright.
        if (sample(t.color, time, c)) slot.color = c;
    }
}

void computeBoneWorlds(const SkeletonData& data, SkeletonPose& pose) {
    pose.world.resize(pose.bones.size());
    for (size_t i = 0; i < pose.bones.size(); ++i) {
        const BonePose& b = pose.bones[i];
        const Affine local = skeletonTransform(b.position, b.rotation, b.scaleX, b.scaleY);
        const int parent = data.bones[i].parent;
        // Parents come first, so theirs is already done.
        pose.world[i] = parent < 0 ? local : pose.world[size_t(parent)] * local;
    }
}

// ---- Tracks ------------------------------------------------------------------

void SkeletonTrack::set(const SkeletonAnimation* animation, bool loop) {
    queue_.clear();
    // The delay is 0 because startDue reads the delay of waiting entries only, not of the current
    // one.
    current_ = Entry{animation, loop, 0, 0};
}

void SkeletonTrack::add(const SkeletonAnimation* animation, bool loop, float delay) {
    // A wait without an animation has duration 0, so a positive delay counts from now and a delay
    // of zero or less is due at once.
    if (!current_) current_ = Entry{};
    queue_.push_back({animation, loop, delay, 0});
    // No time has passed in this call, so the zero budget makes an entry whose start is long past
    // begin at its first moment, not partway in.
    startDue(0);
}

void SkeletonTrack::clear() {
    current_.reset();
    queue_.clear();
}

void SkeletonTrack::advance(double seconds) {
    if (!current_) return;
    current_->played += seconds;
    startDue(seconds);
}

void SkeletonTrack::startDue(double budget) {
    // Loops because one long step can run through several short entries.
    while (!queue_.empty()) {
        const Entry& next = queue_.front();
        const double duration = current_->animation ? current_->animation->duration : 0;
        const double startsAt = next.delay > 0 ? next.delay : duration;
        if (current_->played + kSlack < startsAt) return;
        // If the current entry lasts 1 s and a step of 0.5 brings it to 1.25, the next one starts
        // 0.25 in. The lower bound covers a start let through early by kSlack; the upper one stops
        // an entry from having played longer than the step.
        const double overshoot = std::clamp(current_->played - startsAt, 0.0, budget);
        current_ = next;
        current_->played = overshoot;
        // next refers to the front element, so it must be copied into current_ before this removes
        // it.
        queue_.pop_front();
        budget = overshoot;
    }
}

const SkeletonAnimation* SkeletonTrack::current() const { return current_ ? current_->animation : nullptr; }

float SkeletonTrack::poseTime() const {
    if (!current_ || !current_->animation) return 0;
    const double duration = current_->animation->duration;
    // Also keeps fmod below from dividing by zero, which would give NaN.
    if (duration <= 0) return 0;
    if (!current_->loop) return float(std::min(current_->played, duration));
    // With duration 1, 2.5 s played shows 0.5, and exactly 2 s shows the start again, not the end.
    return float(std::fmod(current_->played, duration));
}

}  // namespace eng
