#pragma once
// A layer filled with one colour (its opacity is the colour's alpha).

#include "engine/scene/layer.h"

namespace eng {

class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4 color);
    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    ColorLayer() = default;
};

}  // namespace eng
