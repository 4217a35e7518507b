#include "game/screens/planet_page.h"

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_pane.h"
#include "game/platform/screen_frame.h"
#include "game/screens/level_page.h"
#include "game/screens/progress.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"

int PlanetPage::unlockedLevel = 0;
std::vector<int> PlanetPage::levelStars(progress::kLevelCount, 0);
std::vector<int> PlanetPage::bestScores(progress::kLevelCount, 0);
int PlanetPage::unlockedPlanets = 1;
int PlanetPage::currentPlanet = 0;

namespace {
const eng::Vec2 kPlanetPositions[6] = {{484, 301}, {284, 753}, {484, 1256}, {284, 1758}, {484, 2258}, {284, 2758}};
}

void PlanetPage::decodeStars(const std::string& text) { progress::decodeInto(text, levelStars); }

void PlanetPage::decodeScores(const std::string& text) { progress::decodeInto(text, bestScores); }

void PlanetPage::loadProgress() {
    eng::SettingsStore& settings = eng::sharedSettings();
    // A damaged value can neither lock level 1 nor open levels that do not exist.
    unlockedLevel = std::clamp(settings.getInt(progress::kUnlockedKey, 1), 1, progress::kLevelCount);
    decodeStars(settings.getString(progress::kStarsKey, ""));
    decodeScores(settings.getString(progress::kScoresKey, ""));
    // A won level opens the next one. Wins are saved whole, but a file saved
    // by an older version may hold a win's stars without its unlock.
    unlockedLevel = std::max(unlockedLevel, progress::unlockedByWins(levelStars, bestScores));
}

eng::Scene* PlanetPage::createScene() {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new PlanetPage();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

PlanetPage::PlanetPage() { loadProgress(); }

bool PlanetPage::init() {
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [](eng::KeyCode key, eng::InputEvent& event) {
        if (key != eng::KeyCode::Back) return;
        event.stopPropagation();
        eng::sharedStage().replaceScene(TitlePage::createScene(), {eng::TransitionKind::Fade, 1.0f});
    };
    eng::sharedInput().addKeyListener(keys, this);

    unlockedPlanets =
        unlockedLevel / progress::kLevelsPerPlanet + (unlockedLevel % progress::kLevelsPerPlanet != 0 ? 1 : 0);

    const ScreenFrame& f = visibleFrame;
    eng::ScrollPane* map = eng::ScrollPane::create({768, 1136}, {768, 3200});
    map->setAnchor({0.5f, 0.5f});
    map->setPosition(f.visibleOrigin + eng::Vec2{f.visibleSize.width / 2, f.visibleSize.height / 2});
    addBackground(this, "res/planetpagebg.jpg", -97);
    for (int i = 0; i < 6; ++i) {
        eng::PushButton* planet = eng::PushButton::create("res/planet_" + std::to_string(i) + ".png");
        planet->setSwallowsTouches(true);
        planet->setPosition(kPlanetPositions[i]);
        planet->setOnClick([this, i](eng::PushButton*) { planetPressed(i); });
        map->inner()->addChild(planet, 1);
        if (i >= unlockedPlanets) {
            eng::Sprite* lock = eng::Sprite::fromFile("res/lockedPlanet.png");
            lock->setPosition(200, 200);
            planet->addChild(lock);
        }
    }
    addChild(map);
    map->scrollToBottom(0.5f, true);
    return true;
}

void PlanetPage::planetPressed(int index) {
    currentPlanet = index + 1;
    if (index + 1 <= unlockedPlanets)
        eng::sharedStage().replaceScene(LevelPage::createScene(), {eng::TransitionKind::Fade, 0.2f});
}
