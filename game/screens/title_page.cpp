#include "game/screens/title_page.h"

#include <vector>

#include "engine/audio/shared_audio.h"
#include "engine/media/file_packs.h"
#include "engine/stage/stage.h"
#include "engine/ui/push_button.h"
#include "engine/ui/tap_menu.h"
#include "game/platform/host_bridge.h"
#include "game/platform/screen_frame.h"
#include "game/screens/about_page.h"
#include "game/screens/options_page.h"
#include "game/screens/pack_wait.h"
#include "game/screens/planet_page.h"
#include "game/screens/screen_layout.h"

namespace {

// Round buttons sit this far apart in a row, their captions this far below them.
constexpr float kButtonSpacing = 200;
constexpr float kCaptionDrop = 84;
// Past the loading screen's fade into the title.
constexpr float kDownloadsAfter = 0.25f;

const char* soundCaption(bool on) { return on ? "Sound on" : "Sound off"; }

}  // namespace

eng::Scene* TitlePage::createScene(GameContext& context) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new TitlePage(context);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool TitlePage::init() {
    const ScreenFrame& f = context_.frame;
    addBackground(this, context_.frame, "mainpage.jpg", -97);
    eng::Sprite* black = eng::Sprite::fromFile("black.png");
    black->setScale(context_.frame.coverScale(black));
    addChild(black, -99);
    black->setPositionFraction({0.5f, 0.5f});

    eng::Sprite* title = eng::Sprite::fromFile("title.png");
    title->setPosition(f.center.x, f.topLeft.y - title->contentSize().height / 2 - 20);
    addChild(title, -95);
    // Play and two rows of round buttons share the height left under the title.
    const float bottom = 2 * f.center.y - f.topLeft.y;
    const float room = f.topLeft.y - title->contentSize().height - 20 - bottom;
    const float playY = bottom + room * 0.74f, firstRowY = bottom + room * 0.455f, secondRowY = bottom + room * 0.165f;

    eng::TapItem* play =
        eng::TapItem::create("mainplay.png", "mainplay.png", [this](eng::TapItem*) { openPlanetMap(); });
    play->setAnchor({0.5f, 0.5f});
    play->setPosition(f.center.x, playY);
    eng::TapMenu* menu = eng::TapMenu::create({play});
    menu->setPosition(0, 0);
    addChild(menu, 0);

    addRoundButton("options.png", "Options", "optionsButton", {f.center.x - kButtonSpacing, firstRowY},
                   [this](eng::PushButton*) { openOptions(); });
    eng::PushButton* music =
        addRoundButton(context_.sounds.musicOn ? "musicon.png" : "musicoff.png", soundCaption(context_.sounds.musicOn),
                       "musicSwitch", {f.center.x, firstRowY}, [this](eng::PushButton* b) { toggleMusic(b); });
    musicCaption_ = static_cast<eng::Label*>(music->childByName("caption"));
    addRoundButton("like.png", "About", "aboutButton", {f.center.x + kButtonSpacing, firstRowY},
                   [this](eng::PushButton*) { openAbout(); });
    // The desktop's own way out; a page or a phone app is left as the system leaves it.
    const bool quit = hostBridge().offersQuit();
    const float privacyX = quit ? f.center.x - kButtonSpacing / 2 : f.center.x;
    addRoundButton("privacy.png", "Privacy", "privacyButton", {privacyX, secondRowY},
                   [this](eng::PushButton*) { showPrivacyPolicy(); });
    if (quit)
        addRoundButton("quit.png", "Quit", "quitButton", {f.center.x + kButtonSpacing / 2, secondRowY},
                       [](eng::PushButton*) { hostBridge().closeApp(); });
    notice_ = addMenuText(this, "", {f.center.x, bottom + room - 30});

    onBackKey(this, [] { hostBridge().closeApp(); });
    // The rest of the game downloads once the title is up (the first time;
    // later a no-op), so that nothing delays the title itself.
    callAfter([](float) { eng::sharedPacks().fetchAll(); }, kDownloadsAfter, "downloads");
    return true;
}

eng::PushButton* TitlePage::addRoundButton(const std::string& image, const std::string& caption,
                                           const std::string& name, eng::Vec2 at, eng::PushButton::Callback onClick) {
    eng::PushButton* button = eng::PushButton::create(image);
    button->setSwallowsTouches(true);
    button->setPosition(at);
    button->setOnClick(std::move(onClick));
    addChild(button, 0, name);
    const eng::Size size = button->contentSize();
    addMenuText(button, caption, {size.width / 2, size.height / 2 - kCaptionDrop})->setName("caption");
    return button;
}

void TitlePage::toggleMusic(eng::PushButton* button) {
    if (context_.sounds.musicOn) {
        context_.sounds.playMusic(false);
        context_.sounds.musicOn = false;
        context_.sounds.soundOn = false;
        // One switch silences everything, effects already sounding included.
        eng::sharedAudio().stopAllEffects();
        button->loadNormalImage("musicoff.png");
    } else {
        context_.sounds.playMusic(true);
        context_.sounds.musicOn = true;
        context_.sounds.soundOn = true;
        button->loadNormalImage("musicon.png");
    }
    musicCaption_->setString(soundCaption(context_.sounds.musicOn));
}

// The title is all the first download holds: every screen after it needs the art of play.
void TitlePage::openPlanetMap() {
    openWithPacks(this, {kPlayPack}, [this] {
        eng::sharedStage().replaceScene(PlanetPage::createScene(context_), {eng::TransitionKind::PageTurn, 1.0f});
    });
}

void TitlePage::openOptions() {
    openWithPacks(this, {kPlayPack}, [this] {
        eng::sharedStage().replaceScene(OptionsPage::createScene(context_), {eng::TransitionKind::Fade, 0.3f});
    });
}

void TitlePage::openAbout() {
    openWithPacks(this, {kPlayPack}, [this] {
        eng::sharedStage().replaceScene(AboutPage::createScene(context_), {eng::TransitionKind::Fade, 0.3f});
    });
}

void TitlePage::showPrivacyPolicy() {
    notice_->setString(hostBridge().privacyPolicy() ? "" : "Could not open a browser.");
}
