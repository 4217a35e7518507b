#include "game/screens/result_page.h"

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/scene/label.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/tap_menu.h"
#include "game/platform/host_bridge.h"
#include "game/platform/screen_frame.h"
#include "game/screens/level_page.h"
#include "game/screens/planet_page.h"
#include "game/screens/progress.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"

eng::Scene* ResultPage::createScene(const LevelResult& result) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new ResultPage(result);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

void ResultPage::recordWin(int n, int s, int t) {
    if (n < 1 || n > progress::kLevelCount) return;
    if (n <= progress::kLevelCount - 1 && n >= PlanetPage::unlockedLevel) PlanetPage::unlockedLevel = n + 1;
    if (PlanetPage::bestScores[size_t(n - 1)] < s) PlanetPage::bestScores[size_t(n - 1)] = s;
    if (PlanetPage::levelStars[size_t(n - 1)] < t) PlanetPage::levelStars[size_t(n - 1)] = t;
    // One write for the whole win, so a kill can never keep half of it. A
    // failed save has said why; the progress stays in memory and the next
    // win saves it again.
    progress::save(eng::sharedSettings(), PlanetPage::unlockedLevel, PlanetPage::levelStars, PlanetPage::bestScores);
    // The save kept the better of this game's progress and the file's, so
    // wins of another game on the same folder now show here too.
    PlanetPage::loadProgress();
}

bool ResultPage::init() {
    TitlePage::soundManager.playMusic(false);
    addBackground(this, "bg1.jpg", -98);
    eng::Sprite* panel = eng::Sprite::fromFile("Panel/readybase.png");
    panel->setPosition(visibleFrame.center);
    addChild(panel, 0);
    const float panelWidth = panel->contentSize().width, panelHeight = panel->contentSize().height;
    const bool won = result_.won;

    if (won) {
        eng::TapItem* next =
            eng::TapItem::create("Panel/button/next.png", "Panel/button/next.png", [this](eng::TapItem*) { goOn(); });
        next->setPosition(panelWidth / 2, next->contentSize().height / 2);
        eng::TapMenu* menu = eng::TapMenu::create({next});
        menu->setPosition(0, 0);
        panel->addChild(menu, 11);
        recordWin(result_.level, result_.score, result_.stars);
        TitlePage::soundManager.play(Sound::LevelCleared);
    } else {
        eng::TapItem* home =
            eng::TapItem::create("Panel/button/home.png", "Panel/button/home.png", [this](eng::TapItem*) { goHome(); });
        home->setPosition(panelWidth / 2 - home->contentSize().width / 2, home->contentSize().height / 2);
        eng::TapItem* reload = eng::TapItem::create("Panel/button/reload.png", "Panel/button/reload.png",
                                                    [this](eng::TapItem*) { goOn(); });
        reload->setPosition(panelWidth / 2 + reload->contentSize().width / 2, reload->contentSize().height / 2);
        eng::TapMenu* menu = eng::TapMenu::create({home, reload});
        menu->setPosition(0, 0);
        panel->addChild(menu, 11);
        TitlePage::soundManager.play(Sound::LevelFailed);
    }

    eng::Label* number =
        eng::Label::create(numberText(result_.level), "Panel/newFont/levelNo.fnt", eng::TextAlign::Center);
    placeLevelNumber(number, {panelWidth / 2 + 65, panelHeight - 50});
    panel->addChild(number, 4);

    eng::Sprite* title = eng::Sprite::fromFile(won ? "Panel/completed.png" : "Panel/failed.png");
    title->setPosition(panelWidth / 2, panelHeight / 2 - title->contentSize().height / 2);
    panel->addChild(title);
    eng::Label* caption = eng::Label::create("score", "Panel/newFont/targetpanel.fnt", eng::TextAlign::Center);
    caption->setPosition(title->position().x, title->position().y - title->contentSize().height / 2);
    panel->addChild(caption, 4);
    eng::Sprite* box = eng::Sprite::fromFile("Panel/score_rect.png");
    box->setPosition(caption->position().x, caption->position().y - box->contentSize().height);
    panel->addChild(box);
    eng::Label* score =
        eng::Label::create(numberText(result_.score), "Panel/newFont/score.fnt", eng::TextAlign::Center);
    score->setPosition(box->contentSize().width / 2,
                       box->contentSize().height / 2 + score->contentSize().height / 2 - 25);
    box->addChild(score, 4);

    const int best = result_.level >= 1 && result_.level <= progress::kLevelCount
                         ? std::clamp(PlanetPage::levelStars[size_t(result_.level - 1)], 0, 3)
                         : 0;
    for (int k = 0; k < 3; ++k) {
        const std::string blankName = "Panel/starblank" + std::to_string(k) + ".png";
        eng::Sprite* blank = eng::Sprite::fromFile(blankName);
        const eng::Size star = blank->contentSize();
        const eng::Vec2 at{float(k + 1) * star.width, panelHeight - star.height - 10};
        blank->setPosition(at);
        panel->addChild(blank, 0, blankName);
        if (k < best) {
            const std::string fullName = "Panel/star" + std::to_string(k) + ".png";
            eng::Sprite* full = eng::Sprite::fromFile(fullName);
            full->setPosition(at);
            panel->addChild(full, 0, fullName);
        }
    }

    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [](eng::KeyCode key, eng::InputEvent& event) {
        if (key == eng::KeyCode::Back) event.stopPropagation();
    };
    eng::sharedInput().addKeyListener(keys, this);
    hostBridge().loadInterstitialAd();
    return true;
}

void ResultPage::goOn() {
    if (TitlePage::soundManager.isMusicSwitchedOn()) TitlePage::soundManager.playMusic(true);
    if (result_.level % 2 == 0) hostBridge().showInterstitialAd();
    const bool toPlanets = result_.won && PlanetPage::unlockedLevel % progress::kLevelsPerPlanet == 1;
    eng::Scene* next = toPlanets ? PlanetPage::createScene() : LevelPage::createScene();
    eng::sharedStage().replaceScene(next, {eng::TransitionKind::MoveInFromRight, 0.2f});
}

void ResultPage::goHome() {
    eng::sharedStage().replaceScene(PlanetPage::createScene(), {eng::TransitionKind::MoveInFromRight, 0.2f});
    if (TitlePage::soundManager.isMusicSwitchedOn()) TitlePage::soundManager.playMusic(true);
}
