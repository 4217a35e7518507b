#pragma once
// One frame's drawing kept as a list: the triangles and clips the stage
// handed its canvas, in order. Drawing depends on nothing else (textures
// never change their pixels) but whether a texture's pixels are still being
// decoded, when it draws nothing: that is kept too. So two records that
// compare equal put the same pixels on the screen through the same canvas.
// The window form draws the stage into a record every turn and presents it
// only when it differs from the record on screen: a frame in which nothing
// moved, animated, faded or changed scene costs a walk of the tree, never a
// present.
//
// A record keeps the textures it names alive, so that no texture it names can
// be freed and another made at the same address while the record stands.

#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/media/texture.h"
#include "engine/scene/canvas.h"

namespace eng {

class FrameRecord : public Canvas {
public:
    // The view the record is drawn for: pixels per design unit and the
    // visible height. A record for another view compares unequal.
    void begin(float scale, float worldHeight);
    void drawTriangles(const Texture* texture, const CanvasVertex* vertices, size_t count, BlendMode blend) override;
    void setClip(const Rect* worldRect) override;
    // Forgets what was drawn and lets go of the textures.
    void clear();

    // Hands everything recorded to `canvas`, in order.
    void replay(Canvas& canvas) const;
    bool operator==(const FrameRecord& other) const;

    // Read access for finding what changed between two records.
    float scale() const { return scale_; }
    float worldHeight() const { return worldHeight_; }
    size_t commandCount() const { return commands_.size(); }
    // True for a clip or its lifting, false for triangles.
    bool isClip(size_t i) const { return commands_[i].kind != Kind::Triangles; }
    // The world rectangle a triangle command's vertices span.
    Rect bounds(size_t i) const;
    // Command `i` here draws exactly what command `j` of `other` draws.
    bool sameCommand(size_t i, const FrameRecord& other, size_t j) const;
    // Whether triangle command `i` is one upright quad of an opaque picture,
    // drawn whole, untinted and unfaded with normal blending: it hides all it
    // covers. `inner` is then the world rectangle it spans.
    bool hidesWhatItCovers(size_t i, Rect& inner) const;
    // Hands command `i` alone to `canvas`.
    void replayCommand(size_t i, Canvas& canvas) const;

private:
    enum class Kind : unsigned char { Triangles, Clip, NoClip };
    struct Command {
        Kind kind;
        BlendMode blend;
        const Texture* texture;
        size_t first, count;  // into vertices_
        Rect clip;
        bool pending = false;  // the texture was still decoding: nothing drawn
        bool operator==(const Command& o) const;
    };

    float scale_ = 0;
    float worldHeight_ = 0;
    std::vector<Command> commands_;
    std::vector<CanvasVertex> vertices_;
    std::vector<Ref<Texture>> textures_;
    bool clipped_ = false;  // a cut is in force
};

}  // namespace eng
