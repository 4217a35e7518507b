#include "engine/scene/layer.h"

#include "engine/stage/stage.h"

namespace eng {

Layer* Layer::create() { return new Layer(); }

Layer::Layer() {
    setIgnoresAnchorForPosition(true);
    setAnchor({0.5f, 0.5f});
    setContentSize(Stage::shared().winSize());
}

Scene* Scene::create() { return new Scene(); }

}  // namespace eng
