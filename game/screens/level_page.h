#pragma once
// The sixty levels of the chosen planet on three swipeable pages of twenty:
// open levels show their number and best stars, locked ones a lock.

#include "engine/scene/layer.h"
#include "game/platform/screen_id.h"

namespace eng {
class PagedPane;
}

class LevelPage : public eng::Layer, public IdentifiedScreen {
public:
    const char* screenId() const override { return "levelPage"; }
    static eng::Scene* createScene();
    // The page view, for the headless state line.
    eng::PagedPane* pages() const { return pages_; }

protected:
    LevelPage() = default;
    bool init();

private:
    void levelPressed(int level);

    eng::PagedPane* pages_ = nullptr;
};
