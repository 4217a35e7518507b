#include "game/screens/level_intro_page.h"

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/media/animation.h"
#include "engine/scene/label.h"
#include "engine/scene/skeleton_node.h"
#include "engine/stage/stage.h"
#include "engine/ui/tap_menu.h"
#include "game/board/level_file.h"
#include "game/platform/screen_frame.h"
#include "game/screens/level_page.h"
#include "game/screens/pause_menu.h"
#include "game/screens/result_page.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"
#include "game/variants/rotate_level.h"
#include "game/variants/scroll_level.h"

eng::Scene* LevelIntroPage::createScene(GameContext& context, int level) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new LevelIntroPage(context, level);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool LevelIntroPage::init() {
    // A file that cannot be read is no level: it shows no goal and plays nothing.
    file_ = LevelFile::read(LevelFile::pathOf(number_)).value_or(LevelFile{});
    context_.sounds.playMusic(false);
    addBackground(this, context_.frame, "bg1.jpg", -98);

    eng::Sprite* panel = eng::Sprite::fromFile("Panel/readybase.png");
    panel->setPosition(context_.frame.center);
    addChild(panel, 0);
    const float panelWidth = panel->contentSize().width, panelHeight = panel->contentSize().height;

    eng::TapItem* play =
        eng::TapItem::create("Panel/button/play.png", "Panel/button/play.png", [this](eng::TapItem*) { goOn(); });
    play->setPosition(panelWidth / 2, play->contentSize().height / 2);
    eng::TapMenu* menu = eng::TapMenu::create({play});
    menu->setPosition(0, 0);
    panel->addChild(menu, 11);

    eng::Label* number = eng::Label::create(numberText(number_), "Panel/newFont/levelNo.fnt", eng::TextAlign::Center);
    placeLevelNumber(number, {panelWidth / 2 + 70, panelHeight - 50});
    panel->addChild(number, 4);

    eng::Sprite* plate = eng::Sprite::fromFile("Panel/target.png");
    plate->setPosition(panelWidth / 2, panelHeight / 2 - plate->contentSize().height / 2);
    panel->addChild(plate);

    const int type = file_.type;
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
    keys->onKeyReleased = [this](eng::KeyCode key, eng::InputEvent& event) {
        if (context_.sounds.isMusicSwitchedOn()) context_.sounds.playMusic(true);
        if (key != eng::KeyCode::Back) return;
        event.stopPropagation();
        eng::sharedStage().replaceScene(LevelPage::createScene(context_), {eng::TransitionKind::Fade, 1.0f});
    };
    eng::sharedInput().addKeyListener(keys, this);
    return true;
}

bool LevelIntroPage::launchLevel(GameContext& context, int number, const LevelFile& file, bool outsideFile) {
    LevelSetup setup;
    setup.number = number;
    setup.file = file;
    setup.frame = context.frame;
    setup.sounds = &context.sounds;
    setup.cannonFeed = &context.cannonFeed;
    setup.exits.back = [&context] { return LevelPage::createScene(context); };
    setup.exits.result = [&context, outsideFile](int level, int score, bool won, int stars) {
        return ResultPage::createScene(context, {level, score, won, stars, outsideFile});
    };
    // Afresh from the file as it was read: play changes the level, not its file.
    setup.exits.restart = [&context, number, file, outsideFile] { launchLevel(context, number, file, outsideFile); };
    setup.exits.pause = [&context](LevelScreen* running) { PauseMenu::open(running, context); };
    eng::Scene* level = nullptr;
    if (file.type == 1 || file.type == 2)
        level = ScrollLevel::createScene(setup);
    else if (file.type == 3)
        level = RotateLevel::createScene(setup);
    if (!level) return false;
    eng::sharedStage().replaceScene(level, {eng::TransitionKind::Fade, 0.5f});
    return true;
}

void LevelIntroPage::goOn() {
    if (!launchLevel(context_, number_, file_, false)) return;
    if (context_.sounds.isMusicSwitchedOn()) context_.sounds.playMusic(true);
}
