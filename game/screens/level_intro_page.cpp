#include "game/screens/level_intro_page.h"

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/media/animation.h"
#include "engine/scene/label.h"
#include "engine/scene/skeleton_node.h"
#include "engine/stage/stage.h"
#include "engine/ui/tap_menu.h"
#include "game/board/bubble.h"
#include "game/board/level_file.h"
#include "game/platform/screen_frame.h"
#include "game/screens/level_page.h"
#include "game/screens/pause_menu.h"
#include "game/screens/result_page.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"
#include "game/variants/rotate_level.h"
#include "game/variants/scroll_level.h"

int LevelIntroPage::levelNumber = 0;
std::string LevelIntroPage::levelFile;

eng::Scene* LevelIntroPage::createScene(int level) {
    levelNumber = level;
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new LevelIntroPage();
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool LevelIntroPage::init() {
    levelFile = "levelData/levelData" + std::to_string(levelNumber) + ".json";
    LevelFile::read(levelFile);
    TitlePage::soundManager.playMusic(false);
    addBackground(this, "bg1.jpg", -98);

    eng::Sprite* panel = eng::Sprite::fromFile("Panel/readybase.png");
    panel->setPosition(visibleFrame.center);
    addChild(panel, 0);
    const float panelWidth = panel->contentSize().width, panelHeight = panel->contentSize().height;

    eng::TapItem* play =
        eng::TapItem::create("Panel/button/play.png", "Panel/button/play.png", [this](eng::TapItem*) { goOn(); });
    play->setPosition(panelWidth / 2, play->contentSize().height / 2);
    eng::TapMenu* menu = eng::TapMenu::create({play});
    menu->setPosition(0, 0);
    panel->addChild(menu, 11);

    eng::Label* number =
        eng::Label::create(numberText(levelNumber), "Panel/newFont/levelNo.fnt", eng::TextAlign::Center);
    placeLevelNumber(number, {panelWidth / 2 + 70, panelHeight - 50});
    panel->addChild(number, 4);

    eng::Sprite* plate = eng::Sprite::fromFile("Panel/target.png");
    plate->setPosition(panelWidth / 2, panelHeight / 2 - plate->contentSize().height / 2);
    panel->addChild(plate);

    const int type = LevelFile::levelType;
    const char* goal = type == 1 ? "Clear The Top" : type == 2 ? "free the bunny" : " ";
    eng::Label* text = eng::Label::create(goal, "Panel/newFont/targetpanel.fnt", eng::TextAlign::Center);
    text->setScale(1.5f);
    text->setPosition(plate->position().x, plate->position().y - plate->contentSize().height);
    panel->addChild(text, 4);

    if (type == 1) {
        eng::Sprite* atom = eng::Sprite::fromFrameName("atomic0.png");
        atom->setScale(2.0f);
        // Panel coordinates, but the atom goes on the layer itself.
        atom->setPosition(plate->position().x, plate->position().y - (atom->contentSize().height + 30));
        addChild(atom);
        atom->runAction(eng::actions::forever(eng::actions::playFrames(eng::sharedAnimations().animation("atomic"))));
    } else {
        eng::SkeletonNode* bunny =
            eng::SkeletonNode::create("bunny-in-bubble/bubble-bunny.json", "bunny-in-bubble/bubble-bunny.atlas", 1.0f);
        bunny->setPosition(panelWidth / 2, panelHeight / 2 + 50);
        bunny->setName("targeticon");
        bunny->setAnimation(0, "trapped", true);
        bunny->setScale(1.2f);
        panel->addChild(bunny, 5);
    }

    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [](eng::KeyCode key, eng::InputEvent& event) {
        if (TitlePage::soundManager.isMusicSwitchedOn()) TitlePage::soundManager.playMusic(true);
        if (key != eng::KeyCode::Back) return;
        event.stopPropagation();
        eng::sharedStage().replaceScene(LevelPage::createScene(), {eng::TransitionKind::Fade, 1.0f});
    };
    eng::sharedInput().addKeyListener(keys, this);
    return true;
}

bool LevelIntroPage::launchLevel() {
    Bubble::resetGridMetrics();
    LevelScreen::exits.back = [] { return LevelPage::createScene(); };
    LevelScreen::exits.result = [](int level, int score, bool won, int stars) {
        return ResultPage::createScene({level, score, won, stars});
    };
    LevelScreen::exits.restart = [] { relaunchLevel(); };
    LevelScreen::exits.pause = [](LevelScreen* running) { PauseMenu::open(running); };
    const int type = LevelFile::levelType;
    eng::Scene* level = nullptr;
    if (type == 1 || type == 2)
        level = ScrollLevel::createScene(LevelType(type), levelNumber);
    else if (type == 3)
        level = RotateLevel::createScene(LevelType(type), levelNumber);
    if (!level) return false;
    eng::sharedStage().replaceScene(level, {eng::TransitionKind::Fade, 0.5f});
    return true;
}

bool LevelIntroPage::relaunchLevel() {
    LevelFile::read(levelFile);
    return launchLevel();
}

void LevelIntroPage::goOn() {
    if (!launchLevel()) return;
    if (TitlePage::soundManager.isMusicSwitchedOn()) TitlePage::soundManager.playMusic(true);
}
