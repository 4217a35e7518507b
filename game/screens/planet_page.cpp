/*
 * Shows the planets on a scrolling map and leads from a pressed planet to its levels. The
 * constructor reads the stored progress before init() asks it how many planets are open, so locks
 * and focus match what is saved. A press on an open planet waits for its files, then notes the
 * planet in the shared context and changes the scene.
 */
#include "game/screens/planet_page.h"

#include <algorithm>

#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_pane.h"
#include "game/platform/screen_frame.h"
#include "game/screens/back_button.h"
#include "game/screens/level_page.h"
#include "game/screens/locked_notice.h"
#include "game/screens/pack_wait.h"
#include "game/screens/progress.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"

namespace {
// Centres on the 768 by 3200 map, from the bottom up, swinging between x 484 and x 284. The count
// must match the loop in init().
const eng::Vec2 kPlanetPositions[6] = {{484, 301}, {284, 753}, {484, 1256}, {284, 1758}, {484, 2258}, {284, 2758}};
constexpr const char* kLockName = "lock";
}  // namespace

eng::Scene* PlanetPage::createScene(GameContext& context) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new PlanetPage(context);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

PlanetPage::PlanetPage(GameContext& context) : GameScreen(context) { context_.progress.load(eng::sharedSettings()); }

bool PlanetPage::init() {
    onBackKey(this, [this] { goBack(); });

    const int unlockedPlanets = context_.progress.unlockedPlanets();
    const ScreenFrame& f = context_.frame;
    // The window onto the map is the whole visible screen, so that only the
    // screen's own edge ever cuts a planet.
    eng::ScrollPane* map = eng::ScrollPane::create(f.visibleSize, {768, 3200});
    map->setAnchor({0.5f, 0.5f});
    map->setPosition(f.center);
    addBackground(this, context_.frame, "res/planetpagebg.jpg", -97);
    for (int i = 0; i < 6; ++i) {
        eng::PushButton* planet = eng::PushButton::create("res/planet_" + std::to_string(i) + ".png");
        planet->setSwallowsTouches(true);
        planet->setPosition(kPlanetPositions[i]);
        planet->setOnClick([this, i](eng::PushButton* pressed) { planetPressed(i, pressed); });
        // The focus starts on the furthest open planet. With level 61 unlocked, two planets are
        // open: i = 1 gets the focus and locks begin at i = 2.
        planet->setFocusedFirst(i + 1 == unlockedPlanets);
        map->inner()->addChild(planet, 1);
        if (i >= unlockedPlanets) {
            eng::Sprite* lock = eng::Sprite::fromFile("res/lockedPlanet.png");
            lock->setPosition(200, 200);
            planet->addChild(lock, 0, kLockName);
        }
    }
    addChild(map);
    // The first planet lies at the map's lower end, at y 301.
    map->scrollToBottom(0.5f, true);
    addBackButton(this, f, [this] { goBack(); });
    return true;
}

// The test matches the one that adds locks in init(), so a refused planet has a lock child to
// find. For index 2 the packs asked for are those of level 2 * 60 + 1 = 121.
void PlanetPage::planetPressed(int index, eng::PushButton* planet) {
    if (index + 1 > context_.progress.unlockedPlanets()) {
        answerLocked(this, planet->childByName(kLockName), planetLockText(index + 1), context_.frame, context_.sounds);
        return;
    }
    // The planet's first level is the one its page can open at once.
    openWithPacks(this, packsForLevel(index * progress::kLevelsPerPlanet + 1), [this, index] {
        // Set only once the packs are there, and before the level page is built from the same
        // context.
        context_.currentPlanet = index + 1;
        eng::sharedStage().replaceScene(LevelPage::createScene(context_), {eng::TransitionKind::Fade, 0.2f});
    });
}

void PlanetPage::goBack() {
    eng::sharedStage().replaceScene(TitlePage::createScene(context_), {eng::TransitionKind::Fade, 1.0f});
}
