#include "game/screens/title_page.h"

#include "engine/audio/shared_audio.h"
#include "engine/input/event_dispatcher.h"
#include "engine/stage/stage.h"
#include "engine/ui/push_button.h"
#include "engine/ui/tap_menu.h"
#include "game/platform/host_bridge.h"
#include "game/platform/screen_frame.h"
#include "game/screens/planet_page.h"
#include "game/screens/screen_layout.h"

SoundPlayer& TitlePage::soundManager = soundPlayer;

eng::Scene* TitlePage::createScene() {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new TitlePage();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool TitlePage::init() {
    const ScreenFrame& f = visibleFrame;
    addBackground(this, "mainpage.jpg", -97);
    eng::Sprite* black = eng::Sprite::fromFile("black.png");
    black->setScale(coverScale(black));
    addChild(black, -99);
    black->setPositionFraction({0.5f, 0.5f});

    eng::Sprite* title = eng::Sprite::fromFile("title.png");
    title->setPosition(f.center.x, f.topLeft.y - title->contentSize().height / 2 - 20);
    addChild(title, -95);

    eng::TapItem* play =
        eng::TapItem::create("mainplay.png", "mainplay.png", [this](eng::TapItem*) { openPlanetMap(); });
    play->setAnchor({0.5f, 0.5f});
    play->setPosition(f.center.x, f.center.y - 80);
    eng::TapItem* rate = eng::TapItem::create("like.png", "like.png", [this](eng::TapItem*) { openRatingPage(); });
    rate->setAnchor({0.5f, 0.5f});
    rate->setPosition(f.center.x - 200, f.center.y - 300);

    eng::PushButton* privacy = eng::PushButton::create("privacy.png");
    privacy->setSwallowsTouches(true);
    privacy->setPosition(f.center.x + 200, f.center.y - 300);
    privacy->setOnClick([this](eng::PushButton*) { showPrivacyPolicy(); });
    addChild(privacy, 0);

    eng::PushButton* music = eng::PushButton::create(soundManager.musicOn ? "musicon.png" : "musicoff.png");
    music->setSwallowsTouches(true);
    music->setPosition(f.center.x, f.center.y - 300);
    music->setName("musicSwitch");
    music->setOnClick([this](eng::PushButton* b) { toggleMusic(b); });
    addChild(music, 0);

    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [](eng::KeyCode key, eng::InputEvent& event) {
        if (key != eng::KeyCode::Back) return;
        event.stopPropagation();
        hostBridge().closeApp();
    };
    eng::sharedInput().addKeyListener(keys, this);

    eng::TapMenu* menu = eng::TapMenu::create({play, rate});
    menu->setPosition(0, 0);
    addChild(menu, 0);
    return true;
}

void TitlePage::toggleMusic(eng::PushButton* button) {
    if (soundManager.musicOn) {
        soundManager.playMusic(false);
        soundManager.musicOn = false;
        soundManager.soundOn = false;
        // One switch silences everything, effects already sounding included.
        eng::sharedAudio().stopAllEffects();
        button->loadNormalImage("musicoff.png");
    } else {
        soundManager.playMusic(true);
        soundManager.musicOn = true;
        soundManager.soundOn = true;
        button->loadNormalImage("musicon.png");
    }
}

void TitlePage::openPlanetMap() {
    eng::sharedStage().replaceScene(PlanetPage::createScene(), {eng::TransitionKind::PageTurn, 1.0f});
}

void TitlePage::openRatingPage() { hostBridge().rateMe(); }

void TitlePage::showPrivacyPolicy() { hostBridge().privacyPolicy(); }
