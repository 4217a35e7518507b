/*
 * Shows the icon, then loads the shared art and sounds and moves on to the title or straight into
 * a level. init only schedules preload; preload ties preloadPlay to the arrival of the play pack,
 * applies the saved volumes, starts the music if it is on, and then chooses. A positive startLevel
 * in the context leads through openWithPacks to the startLevel method; without one, or when that
 * level is refused, openTitle takes over.
 */
#include "game/screens/loading_page.h"

#include "engine/base/log.h"
#include "engine/media/animation.h"
#include "engine/media/file_packs.h"
#include "engine/media/sprite_frame.h"
#include "engine/media/texture.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "game/board/level_file.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_volumes.h"
#include "game/screens/hint_card.h"
#include "game/screens/level_intro_page.h"
#include "game/screens/options_page.h"
#include "game/screens/pack_wait.h"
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

}  // namespace

eng::Scene* LoadingPage::createScene(GameContext& context) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new LoadingPage(context);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool LoadingPage::init() {
    addBackground(this, context_.frame, "res/bg.jpg", -97);
    eng::Sprite* icon = eng::Sprite::fromFile("res/icon.png");
    icon->setPosition(context_.frame.center);
    icon->setScale(1.5f);
    addChild(icon, 0);
    // The short delay lets init return and the scene go up first, since preload can itself replace
    // the scene.
    callAfter([this](float) { preload(); }, 0.02f, "preload");
    return true;
}

void LoadingPage::preloadPlay(SoundPlayer& sounds) {
    for (int i = 0; i <= 6; ++i) eng::sharedTextures().preload("res/planet_" + std::to_string(i) + ".png");
    PauseMenu::preloadArt();
    HintCard::preloadArt();
    OptionsPage::preloadArt();
    for (const auto& sheet : kSheets) eng::sharedSpriteFrames().addSheet(sheet[0], sheet[1]);
    eng::sharedAnimations().addFile("animations/animations.plist");
    // Decoded now, while the loading screen shows (or the title, where the
    // art comes later), not on first draw.
    eng::sharedTextures().uploadAll();
    sounds.preloadAll();
}

void LoadingPage::preload() {
    // Where the art of play is still downloading, it is loaded as it comes.
    SoundPlayer& sounds = context_.sounds;
    // The closure holds the sounds and not this page, since the pack may arrive after the page has
    // been replaced; preloadPlay is static for the same reason.
    eng::sharedPacks().whenArrived(kPlayPack, [&sounds] { preloadPlay(sounds); });
    sound_volumes::apply(sound_volumes::load(eng::sharedSettings()));
    if (context_.sounds.isMusicSwitchedOn()) context_.sounds.playMusic(true);
    if (const int level = context_.startLevel; level > 0) {
        // The progress is loaded as the planet page would, so a win records onto it.
        context_.progress.load(eng::sharedSettings());
        const int unlocked = context_.progress.unlockedLevel;
        // With startOnlyUnlocked set, a level past the highest open one is logged and falls
        // through to the title; one equal to it still starts.
        if (context_.startOnlyUnlocked && level > unlocked) {
            eng::logWarning("level %d is not unlocked yet (level %d is the highest): showing the title", level,
                            unlocked);
        } else {
            // Level 60 gives 59 / 60 + 1 = 1, and level 61 gives 60 / 60 + 1 = 2.
            context_.currentPlanet = (level - 1) / 60 + 1;
            const std::string& named = context_.startLevelFile;
            // A named file waits for the play pack alone, not for the pack of the numbered level.
            // The closure keeps its own copy of the name, as the wait can last many frames.
            openWithPacks(this, named.empty() ? packsForLevel(level) : std::vector<std::string>{kPlayPack},
                          [this, level, named] { startLevel(level, named); });
            // The rest follows the level's own packs.
            eng::sharedPacks().fetchAll();
            return;
        }
    }
    openTitle();
}

void LoadingPage::startLevel(int level, const std::string& named) {
    const std::string path = named.empty() ? LevelFile::pathOf(level) : named;
    // A file that can't be read goes in as a default LevelFile. A named file counts as an outside
    // one, so its win is not saved; a false result opens the title.
    if (!LevelIntroPage::launchLevel(context_, level, LevelFile::read(path).value_or(LevelFile{}), !named.empty()))
        openTitle();
}

void LoadingPage::openTitle() {
    eng::sharedStage().replaceScene(TitlePage::createScene(context_), {eng::TransitionKind::Fade, 0.2f});
}
