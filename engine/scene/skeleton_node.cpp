/*
 * Plays a loaded skeleton on several tracks and draws the result as textured triangles. Each
 * change to a track and each update ends in refreshPose, which rebuilds pose_ from the data and
 * the tracks; draw and the bone and slot queries only read that stored pose. Data and pose are
 * tied by index, so slot i of one is slot i of the other. When data_ is null the pose is never
 * filled, so its readers check data_ before they index it.
 */
#include "engine/scene/skeleton_node.h"

#include <cassert>

#include "engine/media/media_warnings.h"
#include "engine/scene/canvas.h"

namespace eng {
namespace {

// Corners of a quad as two triangles, split along the bottom-left to
// top-right diagonal: SDL's software renderer takes the other split for a
// plain rectangle and then draws regions stored turned in the page transposed.
constexpr size_t kQuadCorners[6] = {0, 1, 3, 0, 3, 2};

// Adding 127 before the division rounds to the nearest value: 150 * 100 / 255 is 58.8 and gives
// 59, where plain division would give 58. White (255) leaves the other factor unchanged.
uint8_t multiply(uint8_t a, uint8_t b) { return uint8_t((a * b + 127) / 255); }

Color4 tinted(Color4 slot, const DrawState& state) {
    // The half rounds to nearest, so 255 at opacity 0.5 gives 128. Full opacity gives 255.5, hence
    // the clamp before the cast to a byte.
    const float alpha = float(slot.a) * state.opacity + 0.5f;
    return {multiply(slot.r, state.color.r), multiply(slot.g, state.color.g), multiply(slot.b, state.color.b),
            uint8_t(alpha > 255 ? 255 : alpha)};
}

}  // namespace

SkeletonNode* SkeletonNode::create(const std::string& jsonName, const std::string& atlasName, float scale) {
    auto* node = new SkeletonNode();
    node->jsonName_ = jsonName;
    node->data_ = loadSkeleton(jsonName, atlasName, scale);
    // Sizes the pose to the data at once, because draw and the queries index it without checking
    // its length and may run before the first update.
    node->refreshPose();
    return node;
}

void SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimation* animation = animationNamed(name);
    if (!animation || !isTrack(track)) return;
    tracks_[size_t(track)].set(animation, loop);
    // Rebuilt here rather than at the next update, so a query right after the call already sees
    // the new animation.
    refreshPose();
}

void SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimation* animation = animationNamed(name);
    if (!animation || !isTrack(track)) return;
    tracks_[size_t(track)].add(animation, loop, delay);
    refreshPose();
}

void SkeletonNode::clearTrack(int track) {
    if (!isTrack(track)) return;
    tracks_[size_t(track)].clear();
    // The rebuild starts from the setup pose, so values this track had overridden on lower tracks
    // show again as well.
    refreshPose();
}

std::string SkeletonNode::currentAnimation(int track) const {
    if (!isTrack(track)) return {};
    const SkeletonAnimation* a = tracks_[size_t(track)].current();
    return a ? a->name : std::string();
}

std::vector<std::string> SkeletonNode::animationNames() const {
    std::vector<std::string> names;
    if (data_)
        for (const SkeletonAnimation& a : data_->animations) names.push_back(a.name);
    return names;
}

std::optional<Affine> SkeletonNode::boneTransform(std::string_view bone) const {
    const int i = data_ ? data_->findBone(bone) : -1;
    if (i < 0) return std::nullopt;
    return pose_.world[size_t(i)];
}

std::string SkeletonNode::slotAttachment(std::string_view slot) const {
    const int i = data_ ? data_->findSlot(slot) : -1;
    if (i < 0) return {};
    const int shown = pose_.slots[size_t(i)].attachment;
    // A slot index of zero or more can only have come from data_, so it is not null here.
    return shown == kNoAttachment ? std::string() : data_->slots[size_t(i)].attachments[size_t(shown)].name;
}

std::optional<Color4> SkeletonNode::slotColor(std::string_view slot) const {
    const int i = data_ ? data_->findSlot(slot) : -1;
    if (i < 0) return std::nullopt;
    return pose_.slots[size_t(i)].color;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    startUpdates();
}

void SkeletonNode::update(float seconds) {
    if (!data_) return;
    // All tracks move on before the pose is rebuilt once; rebuilding inside the loop would mix old
    // and new track times.
    for (SkeletonTrack& t : tracks_) t.advance(seconds);
    refreshPose();
}

void SkeletonNode::draw(Canvas& canvas, const DrawState& state) const {
    if (!data_) return;
    // Slots in draw order; a run of slots on one page goes out as one call.
    std::vector<CanvasVertex> batch;
    // The page the batch belongs to. Starting at 0 needs no special case, since flushing an empty
    // batch draws nothing.
    size_t page = 0;
    const auto flush = [&] {
        if (!batch.empty()) canvas.drawTriangles(data_->pages[page].get(), batch.data(), batch.size(), blendMode());
        batch.clear();
    };
    for (size_t i = 0; i < data_->slots.size(); ++i) {
        const SlotPose& shown = pose_.slots[i];
        if (shown.attachment == kNoAttachment) continue;
        const SkeletonSlot& slot = data_->slots[i];
        const SkeletonAttachment& a = slot.attachments[size_t(shown.attachment)];
        const Color4 color = tinted(shown.color, state);
        // Skipped before the page check, so an invisible slot on another page does not split a
        // run.
        if (color.a == 0) continue;
        // Must come before page changes: flush reads page by reference and would otherwise draw
        // the old batch with the new texture.
        if (a.page != page) flush();
        page = a.page;
        // Read from right to left: the slot's corners go from bone to skeleton space, then through
        // the node's own transform.
        const Affine toWorld = state.world * pose_.world[size_t(slot.bone)];
        CanvasVertex corners[4];
        for (size_t k = 0; k < 4; ++k) corners[k] = {toWorld.apply(a.corners[k]), a.uvs[k], color};
        for (size_t k : kQuadCorners) batch.push_back(corners[k]);
    }
    // Sends the last run, which no page change follows.
    flush();
}

const SkeletonAnimation* SkeletonNode::animationNamed(const std::string& name) const {
    const SkeletonAnimation* a = data_ ? data_->findAnimation(name) : nullptr;
    // A skeleton that did not load has warned already; its every animation is missing.
    if (!a && data_) warnOnce("skeleton '%s' has no animation '%s'", jsonName_.c_str(), name.c_str());
    return a;
}

bool SkeletonNode::isTrack(int track) const {
    assert(track >= 0 && track < kTrackCount && "no such skeleton track");
    // Where assert is compiled out, this result still makes the callers ignore a bad track instead
    // of indexing past tracks_.
    return track >= 0 && track < kTrackCount;
}

void SkeletonNode::refreshPose() {
    if (!data_) return;
    // Animations write only what they key, so without this reset a property would keep the value
    // of an animation that no longer plays.
    resetToSetup(*data_, pose_);
    // Ascending order is what lets the higher track win: its values overwrite those already laid
    // down.
    for (const SkeletonTrack& t : tracks_)
        if (const SkeletonAnimation* a = t.current()) applyAnimation(*data_, *a, t.poseTime(), pose_);
    // Has to be last, as the world transforms are built from the bone values the animations have
    // just set.
    computeBoneWorlds(*data_, pose_);
}

}  // namespace eng
