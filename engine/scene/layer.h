#pragma once
// Layers and scenes: full-screen containers. Their bottom-left corner sits at
// their position (the anchor only sets the pivot for turning and scaling) and
// their content size is the stage's window size.

#include "engine/scene/node.h"

namespace eng {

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
    Scene() = default;
};

}  // namespace eng
