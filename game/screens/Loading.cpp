/*
 * Shows the icon, then loads the shared art, animations and sounds in one blocking step and moves
 * on. The next screen is the main page, unless a level was requested through
 * startLevelAfterLoading and can be launched.
 */
#include "game/screens/Loading.h"

#include "engine/media/animation.h"
#include "engine/media/sprite_frame.h"
#include "engine/media/texture.h"
#include "engine/stage/stage.h"
#include "game/board/LevelReadFromJson.h"
#include "game/platform/AppVisibleGameFrame.h"
#include "game/screens/GameOverPage.h"
#include "game/screens/MainPage.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PlanetPage.h"
#include "game/screens/ScreenLayout.h"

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

// The requested level, read at the end of preload; 0 means none was asked for.
int g_directLevel = 0;
std::string g_directLevelFile;

}  // namespace

// Call this before preload runs, since the request is looked at just once there, after the loading
// work.
void Loading::startLevelAfterLoading(int level, std::string levelFile) {
    g_directLevel = level;
    g_directLevelFile = std::move(levelFile);
}

eng::Scene* Loading::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (Loading* layer = create()) scene->addChild(layer);
    return scene;
}

// Returns null when init fails, and createScene then hands back a scene without the layer.
Loading* Loading::create() {
    auto* layer = new Loading();
    if (layer->init()) return layer;
    delete layer;
    return nullptr;
}

bool Loading::init() {
    addBackground(this, "res/bg.jpg", -97);
    eng::Sprite* icon = eng::Sprite::fromFile("res/icon.png");
    icon->setPosition(g_visibleframeRect.center);
    icon->setScale(1.5f);
    addChild(icon, 0);
    // The short delay lets init return and the scene come up first; calling preload directly would
    // block before the icon could be seen.
    callAfter([this](float) { preload(); }, 0.02f, "Loading");
    return true;
}

void Loading::preload() {
    for (int i = 0; i <= 6; ++i) eng::sharedTextures().preload("res/planet_" + std::to_string(i) + ".png");
    // These pictures, like the planets and the sheets, have to be requested before uploadAll
    // below.
    PauseMenu::preloadArt();
    for (const auto& sheet : kSheets) eng::sharedSpriteFrames().addSheet(sheet[0], sheet[1]);
    eng::sharedAnimations().addFile("animations/animations.plist");
    // Decoded now, while the loading screen shows, not on first draw.
    eng::sharedTextures().uploadAll();
    MainPage::soundManager.PreloadAllSoundEffets();
    if (MainPage::soundManager.isBgMusicPlaying()) MainPage::soundManager.playBgmusic(true);
    if (g_directLevel > 0) {
        // The progress is loaded as the planet page would, so a win records onto it.
        PlanetPage::loadProgress();
        // Levels count from 1, so one is taken off before dividing: level 60 gives 59 / 60 + 1 =
        // planet 1 and level 61 gives planet 2.
        PlanetPage::currentPlanetNumber = (g_directLevel - 1) / 60 + 1;
        GameOverPage::levelNumber = g_directLevel;
        // Without a file of its own the request uses the numbered one, so level 7 reads
        // levelData/levelData7.json. The path is kept in GameOverPage because relaunchLevel reads
        // the file again.
        GameOverPage::levelFile = g_directLevelFile.empty()
                                      ? "levelData/levelData" + std::to_string(g_directLevel) + ".json"
                                      : g_directLevelFile;
        LevelReadFromJson::read_Json(GameOverPage::levelFile);
        // Launches what read_Json just put in the reader, so the number, the file and the reading
        // must come first. When the level type has no variant this is false and the main page
        // opens as usual.
        if (GameOverPage::launchLevel()) return;
    }
    eng::sharedStage().replaceScene(MainPage::createScene(), {eng::TransitionKind::Fade, 0.2f});
}
