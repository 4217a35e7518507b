#include "game/screens/loading_page.h"

#include "engine/media/animation.h"
#include "engine/media/sprite_frame.h"
#include "engine/media/texture.h"
#include "engine/stage/stage.h"
#include "game/board/level_file.h"
#include "game/platform/screen_frame.h"
#include "game/screens/level_intro_page.h"
#include "game/screens/pause_menu.h"
#include "game/screens/planet_page.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"

namespace {

const char* const kSheets[][2] = {
    {"animations/bubblenewbirst.plist", "animations/bubblenewbirst.png"},
    {"animations/newlightining.plist", "animations/newlightining.png"},
    {"animations/electric-ball.plist", "animations/electric-ball.png"},
    {"animations/bubbleseteffect.plist", "animations/bubbleseteffect.png"},
    {"animations/boombastic-wh.plist", "animations/boombastic-wh.png"},
    {"animations/blastcircular.plist", "animations/blastcircular.png"},
    {"animations/Bubbles.plist", "animations/Bubbles.png"},
    {"animations/glare-reveal.plist", "animations/glare-reveal.png"},
    {"Panel/Panels.plist", "Panel/Panels.png"},
};

int directLevel = 0;
std::string directLevelFile;

}  // namespace

void LoadingPage::startLevelAfterLoading(int level, std::string levelFile) {
    directLevel = level;
    directLevelFile = std::move(levelFile);
}

eng::Scene* LoadingPage::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (LoadingPage* layer = create()) scene->addChild(layer);
    return scene;
}

LoadingPage* LoadingPage::create() {
    auto* layer = new LoadingPage();
    if (layer->init()) return layer;
    delete layer;
    return nullptr;
}

bool LoadingPage::init() {
    addBackground(this, "res/bg.jpg", -97);
    eng::Sprite* icon = eng::Sprite::fromFile("res/icon.png");
    icon->setPosition(visibleFrame.center);
    icon->setScale(1.5f);
    addChild(icon, 0);
    callAfter([this](float) { preload(); }, 0.02f, "preload");
    return true;
}

void LoadingPage::preload() {
    for (int i = 0; i <= 6; ++i) eng::sharedTextures().preload("res/planet_" + std::to_string(i) + ".png");
    PauseMenu::preloadArt();
    for (const auto& sheet : kSheets) eng::sharedSpriteFrames().addSheet(sheet[0], sheet[1]);
    eng::sharedAnimations().addFile("animations/animations.plist");
    // Decoded now, while the loading screen shows, not on first draw.
    eng::sharedTextures().uploadAll();
    TitlePage::soundManager.preloadAll();
    if (TitlePage::soundManager.isMusicSwitchedOn()) TitlePage::soundManager.playMusic(true);
    if (directLevel > 0) {
        // The progress is loaded as the planet page would, so a win records onto it.
        PlanetPage::loadProgress();
        PlanetPage::currentPlanet = (directLevel - 1) / 60 + 1;
        LevelIntroPage::levelNumber = directLevel;
        LevelIntroPage::levelFile =
            directLevelFile.empty() ? "levelData/levelData" + std::to_string(directLevel) + ".json" : directLevelFile;
        LevelFile::read(LevelIntroPage::levelFile);
        if (LevelIntroPage::launchLevel()) return;
    }
    eng::sharedStage().replaceScene(TitlePage::createScene(), {eng::TransitionKind::Fade, 0.2f});
}
