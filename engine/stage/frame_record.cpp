/*
 * Keeps draw and clip calls as a flat list of commands, with the vertices of every triangle
 * command joined in one array that each command points into by offset and count. begin comes
 * before the drawing, the Canvas calls then append, and replay hands the list on. The comparing
 * methods work on bytes and texture addresses, so they err only towards calling equal drawings
 * different.
 */
#include "engine/stage/frame_record.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/media/texture.h"

namespace eng {

// Vertices compare as bytes: exact, and a position that is not a number
// still equals itself. That needs a vertex without padding.
static_assert(sizeof(CanvasVertex) == 2 * sizeof(Vec2) + sizeof(Color4) && std::is_trivially_copyable_v<CanvasVertex>,
              "CanvasVertex compares as bytes");

// clear has to run first: it zeroes the scale and the height too.
void FrameRecord::begin(float scale, float worldHeight) {
    clear();
    scale_ = scale;
    worldHeight_ = worldHeight;
}

// The commands hold bare texture pointers and textures_ holds the references behind them, so the
// two are emptied together.
void FrameRecord::clear() {
    commands_.clear();
    vertices_.clear();
    textures_.clear();
    scale_ = worldHeight_ = 0;
    clipped_ = false;
}

void FrameRecord::drawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count, BlendMode blend) {
    if (count == 0) return;
    // Only the last texture held is checked: draws of A, A, B, A hold A twice, which costs one
    // spare reference.
    if (texture && (textures_.empty() || textures_.back().get() != texture))
        textures_.emplace_back(const_cast<Texture*>(texture));  // held, never changed
    // Read now, not at replay, so a record made during decoding differs from one made after it
    // even with equal vertices.
    const bool pending = texture && texture->isDecoding();
    // vertices_.size() is the command's offset only until the insert below: after one quad of 6
    // vertices the next command gets first = 6.
    commands_.push_back({Kind::Triangles, blend, texture, vertices_.size(), count, {}, pending});
    vertices_.insert(vertices_.end(), vertices, vertices + count);
}

void FrameRecord::setClip(const Rect* worldRect) {
    if (worldRect)
        commands_.push_back({Kind::Clip, BlendMode::Normal, nullptr, 0, 0, *worldRect});
    else if (clipped_)
        commands_.push_back({Kind::NoClip, BlendMode::Normal, nullptr, 0, 0, {}});
    // Lifting no cut changes nothing: a drawing that appears with one (the
    // window's note) is then not taken for a change of clips.
    clipped_ = worldRect != nullptr;
}

void FrameRecord::replay(Canvas& canvas) const {
    for (size_t i = 0; i < commands_.size(); ++i) replayCommand(i, canvas);
}

// The vertex address is worked out here because vertices_ may move as it grows; that is why
// commands store offsets.
void FrameRecord::replayCommand(size_t i, Canvas& canvas) const {
    const Command& c = commands_[i];
    switch (c.kind) {
        case Kind::Triangles: canvas.drawTriangles(c.texture, vertices_.data() + c.first, c.count, c.blend); break;
        case Kind::Clip: canvas.setClip(&c.clip); break;
        case Kind::NoClip: canvas.setClip(nullptr); break;
    }
}

// Works by elimination, and writes inner only when the answer is true. A false merely means that
// covering is not proven.
bool FrameRecord::hidesWhatItCovers(size_t i, Rect& inner) const {
    const Command& c = commands_[i];
    if (c.kind != Kind::Triangles || c.count != 6 || c.pending || c.blend != BlendMode::Normal || !c.texture ||
        !c.texture->isOpaque())
        return false;
    // The distinct x and y values met so far, at most two of each, seeded from the first vertex;
    // nx and ny count them.
    float xs[2] = {vertices_[c.first].position.x, 0}, ys[2] = {vertices_[c.first].position.y, 0};
    int nx = 1, ny = 1;
    for (size_t k = c.first; k < c.first + c.count; ++k) {
        const CanvasVertex& v = vertices_[k];
        if (v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != 255) return false;
        if (v.uv.x < 0 || v.uv.x > 1 || v.uv.y < 0 || v.uv.y > 1) return false;
        // A second value is stored and the comma's false lets the loop go on; a third value
        // rejects. So x of 0, 10, 10 passes and 0, 10, 5 does not.
        if (v.position.x != xs[0] && (nx == 2 ? v.position.x != xs[1] : (xs[nx++] = v.position.x, false))) return false;
        if (v.position.y != ys[0] && (ny == 2 ? v.position.y != ys[1] : (ys[ny++] = v.position.y, false))) return false;
    }
    // A single x or y value means a quad without area.
    if (nx != 2 || ny != 2) return false;
    // Two triangles of three corners each, split along a diagonal: together
    // they fill the rectangle.
    unsigned triangles[2] = {0, 0};
    for (size_t k = 0; k < 6; ++k) {
        // Each corner gets a number, 1 for the second x plus 2 for the second y, and sets that
        // bit. With (0,0) first, the triangle (0,0), (10,0), (0,10) gives 0b0111 and (10,0),
        // (10,10), (0,10) gives 0b1110.
        const Vec2 p = vertices_[c.first + k].position;
        triangles[k / 3] |= 1u << ((p.x == xs[1] ? 1 : 0) + (p.y == ys[1] ? 2 : 0));
    }
    // The shared corners must be a diagonal: 0 and 3 (0b1001) or 1 and 2 (0b0110). Triangles
    // sharing a side, such as 0b0111 and 0b1011, overlap and leave a gap. Fewer than three bits
    // means a repeated corner.
    const unsigned shared = triangles[0] & triangles[1];
    if (__builtin_popcount(triangles[0]) != 3 || __builtin_popcount(triangles[1]) != 3 ||
        (shared != 0b1001 && shared != 0b0110))
        return false;
    inner = bounds(i);
    return true;
}

Rect FrameRecord::bounds(size_t i) const {
    const Command& c = commands_[i];
    if (c.kind != Kind::Triangles) return c.clip;
    // Starts inside out, so the first vertex sets all four edges; recorded triangle commands have
    // at least one vertex. A NaN coordinate fails its comparisons and is passed over.
    float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (size_t k = c.first; k < c.first + c.count; ++k) {
        const Vec2 p = vertices_[k].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// first is left out on purpose: one more quad earlier in the list shifts it by 6 without changing
// what this command draws.
bool FrameRecord::sameCommand(size_t i, const FrameRecord& other, size_t j) const {
    const Command& a = commands_[i];
    const Command& b = other.commands_[j];
    return a.kind == b.kind && a.blend == b.blend && a.texture == b.texture && a.pending == b.pending &&
           a.count == b.count && std::memcmp(&a.clip, &b.clip, sizeof a.clip) == 0 &&
           (a.count == 0 || std::memcmp(vertices_.data() + a.first, other.vertices_.data() + b.first,
                                        a.count * sizeof(CanvasVertex)) == 0);
}

// first counts here, unlike in sameCommand, because the record's operator== compares both vertex
// arrays whole, from their starts.
bool FrameRecord::Command::operator==(const Command& o) const {
    return kind == o.kind && blend == o.blend && texture == o.texture && pending == o.pending && first == o.first &&
           count == o.count && std::memcmp(&clip, &o.clip, sizeof clip) == 0;
}

// The sizes are compared before the bytes, so memcmp stays within both arrays.
bool FrameRecord::operator==(const FrameRecord& other) const {
    return std::memcmp(&scale_, &other.scale_, sizeof scale_) == 0 &&
           std::memcmp(&worldHeight_, &other.worldHeight_, sizeof worldHeight_) == 0 && commands_ == other.commands_ &&
           vertices_.size() == other.vertices_.size() &&
           (vertices_.empty() ||
            std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(CanvasVertex)) == 0);
}

}  // namespace eng
