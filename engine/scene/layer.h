#pragma once
// Layers and scenes: full-screen containers. Their bottom-left corner sits at
// their position (the anchor only sets the pivot for turning and scaling) and
// their content size is the visible world's size.

#include "engine/scene/node.h"

namespace eng {

// Size of the visible world in design units: what new layers and scenes
// span. The stage keeps it in step with the design size and the view.
Size visibleWorldSize();
void setVisibleWorldSize(Size size);

class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer();
};

// The root of what the stage shows.
class Scene : public Layer {
public:
    static Scene* create();

protected:
    Scene();
};

}  // namespace eng
