#pragma once
// A loading bar: an image shown from its left edge up to a percentage of its
// width (0 shows nothing, 100 the whole image). Its content size is the
// image's size; anchored at its centre.

#include <string>

#include "engine/media/texture.h"
#include "engine/scene/node.h"

namespace eng {

class ProgressBar : public Node {
public:
    // A missing file warns and leaves a bar that shows nothing.
    static ProgressBar* create(const std::string& imageFile);

    float percent() const { return percent_; }
    // Kept within 0..100; anything else (not a number) counts as 0.
    void setPercent(float percent);

    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    explicit ProgressBar(const std::string& imageFile);

private:
    Ref<Texture> texture_;
    float percent_ = 0;
};

}  // namespace eng
