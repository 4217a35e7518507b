#pragma once
// A layer filled with one colour. The fill is the layer's own: its children
// inherit only the layer's node opacity and colour (opaque white unless
// set), so a picture on a translucent shade keeps its own colours.

#include "engine/scene/layer.h"

namespace eng {

class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4 fill);
    void draw(Canvas& canvas, const DrawState& state) const override;

protected:
    explicit ColorLayer(Color4 fill) : fill_(fill) {}

private:
    Color4 fill_;
};

}  // namespace eng
