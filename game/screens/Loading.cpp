#include "game/screens/Loading.h"

eng::Scene* Loading::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (Loading* layer = create()) scene->addChild(layer);
    return scene;
}

Loading* Loading::create() {
    auto* layer = new Loading();
    if (layer->init()) return layer;
    delete layer;
    return nullptr;
}

bool Loading::init() {
    scheduleOnce([this](float) { preload(); }, 0.02f, "Loading");
    return true;
}

void Loading::preload() {}
