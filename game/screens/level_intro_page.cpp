#include "game/screens/level_intro_page.h"

#include <cmath>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/media/animation.h"
#include "engine/scene/label.h"
#include "engine/scene/skeleton_node.h"
#include "engine/stage/stage.h"
#include "engine/ui/tap_menu.h"
#include "game/board/bubble.h"
#include "game/board/bubble_kind.h"
#include "game/board/level_file.h"
#include "game/platform/screen_frame.h"
#include "game/screens/back_button.h"
#include "game/screens/level_page.h"
#include "game/screens/pause_menu.h"
#include "game/screens/result_page.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"
#include "game/variants/rotate_level.h"
#include "game/variants/scroll_level.h"

namespace act = eng::actions;

namespace {
// "Panel/readybase.png" has its window's top edge this far below its own.
constexpr float kWindowTopInset = 130;
constexpr float kPictureHeight = 190;
constexpr float kBunnyScale = 0.42f;
constexpr float kBunnyFeet = 167;
constexpr int kRingColours[6] = {0, 1, 2, 3, 4, 5};
// Bubble centres of a cell's neighbours are 57 apart.
constexpr float kRingRadius = 57;
constexpr float kRingScale = 1.2f;
constexpr float kTurnSeconds = 8;
}  // namespace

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
    // Keys start on play, not on the back button above it.
    play->setFocusedFirst(true);
    eng::TapMenu* menu = eng::TapMenu::create({play});
    menu->setPosition(0, 0);
    panel->addChild(menu, 11);

    eng::Label* number = eng::Label::create(numberText(number_), "Panel/newFont/levelNo.fnt", eng::TextAlign::Center);
    placeLevelNumber(number, {panelWidth / 2 + 70, panelHeight - 50});
    panel->addChild(number, 4);

    eng::Sprite* plate = eng::Sprite::fromFile("Panel/target.png");
    plate->setPosition(panelWidth / 2, panelHeight / 2 - plate->contentSize().height / 2);
    panel->addChild(plate);

    eng::Label* text =
        eng::Label::create(goalCaption(file_.type), "Panel/newFont/targetpanel.fnt", eng::TextAlign::Center);
    text->setScale(1.5f);
    text->setPosition(plate->position().x, plate->position().y - plate->contentSize().height);
    panel->addChild(text, 4);

    // The picture of the goal fills the panel's window above the plate.
    const float plateTop = plate->position().y + plate->contentSize().height / 2;
    eng::Node* picture = goalPicture(file_.type);
    picture->setPosition(panelWidth / 2, (plateTop + panelHeight - kWindowTopInset) / 2);
    panel->addChild(picture, 5);

    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::InputEvent& event) {
        if (context_.sounds.isMusicSwitchedOn()) context_.sounds.playMusic(true);
        if (key != eng::KeyCode::Back) return;
        event.stopPropagation();
        goBack();
    };
    eng::sharedInput().addKeyListener(keys, this);
    addBackButton(this, context_.frame, [this] {
        if (context_.sounds.isMusicSwitchedOn()) context_.sounds.playMusic(true);
        goBack();
    });
    return true;
}

const char* LevelIntroPage::goalCaption(int type) {
    switch (type) {
        case 1: return "Clear the top";
        case 2: return "Free the bunny";
        case 3: return "Free the centre";
        default: return " ";
    }
}

eng::Node* LevelIntroPage::goalPicture(int type) {
    eng::Node* picture = eng::Node::create();
    picture->setName("goalPicture");
    if (type == 1) {
        // The atom that the top rows hold, spinning.
        eng::Sprite* atom = eng::Sprite::fromFrameName("atomic0.png");
        atom->setScale(kPictureHeight / atom->contentSize().height);
        atom->runAction(act::forever(act::playFrames(eng::sharedAnimations().animation("atomic"))));
        picture->addChild(atom);
    } else if (type == 2) {
        // The bunny shut in a glass bubble, as the board shows it.
        eng::Sprite* glass =
            eng::Sprite::fromFrameName(Bubble::frameName(kind::Glass % kind::kPerCategory, category::Obstacle));
        const float glassScale = kPictureHeight / glass->contentSize().height;
        glass->setScale(glassScale);
        eng::SkeletonNode* bunny =
            eng::SkeletonNode::create("bunnyCannon/bunny-parts.json", "bunnyCannon/bunny-parts.atlas", 1.0f);
        bunny->setScale(kBunnyScale);
        // The rig stands this far above its node; its feet go on the bubble's floor.
        bunny->setPosition(0, -kPictureHeight * 0.38f - kBunnyFeet * kBunnyScale);
        bunny->setAnimation(0, "idle-1", true);
        picture->addChild(bunny);
        picture->addChild(glass, 1);
    } else if (type == 3) {
        // A ring of bubbles turning about the pivot, which is left alone.
        eng::Node* ring = eng::Node::create();
        for (int k = 0; k < 6; ++k) {
            eng::Sprite* bubble = eng::Sprite::fromFrameName(Bubble::frameName(kRingColours[k], category::Colour));
            const float angle = float(k) * 60 * 3.14159265f / 180;
            bubble->setPosition(kRingRadius * std::cos(angle), kRingRadius * std::sin(angle));
            ring->addChild(bubble);
        }
        ring->runAction(act::forever(act::rotateBy(kTurnSeconds, 360)));
        picture->addChild(ring);
        picture->addChild(
            eng::Sprite::fromFrameName(Bubble::frameName(kind::Anchor % kind::kPerCategory, category::Obstacle)));
        picture->setScale(kRingScale);
    }
    return picture;
}

void LevelIntroPage::goBack() {
    eng::sharedStage().replaceScene(LevelPage::createScene(context_), {eng::TransitionKind::Fade, 1.0f});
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
