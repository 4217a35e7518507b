#include "engine/scene/layer.h"

namespace eng {
namespace {
// Kept by the stage; empty until it has a view.
Size g_visibleWorldSize;
}  // namespace

Size visibleWorldSize() { return g_visibleWorldSize; }
void setVisibleWorldSize(Size size) { g_visibleWorldSize = size; }

Layer* Layer::create() { return new Layer(); }

Layer::Layer() {
    setPlacedByCorner(true);
    setAnchor({0.5f, 0.5f});
    setContentSize(visibleWorldSize());
}

Scene::Scene() = default;

Scene* Scene::create() { return new Scene(); }

}  // namespace eng
