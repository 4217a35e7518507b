#pragma once
// The loading screen: shows the game's icon while the shared images,
// animations and sounds are loaded, then opens the main page.

#include "engine/scene/layer.h"

class Loading : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Loading* create();

protected:
    Loading() = default;
    bool init();

private:
    void preload();
};
