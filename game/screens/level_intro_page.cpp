/*
 * Introduces one level by its number and goal, then starts it. The level file is read once when
 * the page is built, and that same copy supplies the caption, the picture and the level that is
 * played. The play button leads to goOn, which calls launchLevel to wire the level's exits, choose
 * its class by type and replace the scene, and then lays any unseen hint cards over it.
 * launchLevel needs no intro page, so restarts run through it directly and bring up no hints.
 */
#include "game/screens/level_intro_page.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/label.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/tap_menu.h"
#include "game/board/level_file.h"
#include "game/platform/screen_frame.h"
#include "game/screens/back_button.h"
#include "game/screens/goal_pictures.h"
#include "game/screens/hint_card.h"
#include "game/screens/level_page.h"
#include "game/screens/pause_menu.h"
#include "game/screens/result_page.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"
#include "game/variants/rotate_level.h"
#include "game/variants/scroll_level.h"

namespace {
// "Panel/readybase.png" has its window's top edge this far below its own.
constexpr float kWindowTopInset = 130;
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
    // The page opens in silence. Leaving by the back button or by play starts the music again, but
    // only if the player has it switched on.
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
    // With the menu at the panel's origin, the play button's position can be given in the panel's
    // coordinates.
    menu->setPosition(0, 0);
    panel->addChild(menu, 11);

    eng::Label* number = eng::Label::create(numberText(number_), "Panel/newFont/levelNo.fnt", eng::TextAlign::Center);
    placeLevelNumber(number, {panelWidth / 2 + 70, panelHeight - 50});
    panel->addChild(number, 4);

    eng::Sprite* plate = eng::Sprite::fromFile("Panel/target.png");
    // Half its own height below the middle, so the plate's top edge lies exactly at the panel's
    // mid height.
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
    // Halfway between the plate's top and the window's top edge. For a panel 800 high these are
    // 400 and 670, so the picture is centred at 535.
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

// A type outside 1 to 3 gets a blank caption, in step with goalPicture, which returns an empty
// node for it.
const char* LevelIntroPage::goalCaption(int type) {
    switch (type) {
        case 1: return "Clear the top";
        case 2: return "Free the bunny";
        case 3: return "Free the centre";
        default: return " ";
    }
}

void LevelIntroPage::goBack() {
    eng::sharedStage().replaceScene(LevelPage::createScene(context_), {eng::TransitionKind::Fade, 1.0f});
}

// Returns the running level, or null if no scene could be made, in which case the present screen
// stays. The exits hold the context by reference, so it must outlive the level, while restart
// keeps its own copy of the file and calls this function again with the same arguments.
// outsideFile only travels through to the result page.
LevelScreen* LevelIntroPage::launchLevel(GameContext& context, int number, const LevelFile& file, bool outsideFile) {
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
    // Types 1 and 2 share one class and differ by the file handed over in the setup; type 3 has
    // its own. Another type leaves the scene null.
    if (file.type == 1 || file.type == 2)
        level = ScrollLevel::createScene(setup);
    else if (file.type == 3)
        level = RotateLevel::createScene(setup);
    if (!level) return nullptr;
    eng::sharedStage().replaceScene(level, {eng::TransitionKind::Fade, 0.5f});
    // createScene returns only the scene, so the level is looked up among its children by its
    // class.
    for (eng::Node* child : level->children())
        if (auto* screen = dynamic_cast<LevelScreen*>(child)) return screen;
    return nullptr;
}

// The level must be launched before the cards are opened, because they attach to the level's
// parent. If it cannot be launched, the page stays as it is and the music is not started.
void LevelIntroPage::goOn() {
    LevelScreen* level = launchLevel(context_, number_, file_, false);
    if (!level) return;
    // Only here, on the player's way in: a level started from the command
    // line (the replays, the bot, the tools) plays at once, as recorded.
    eng::SettingsStore& settings = eng::sharedSettings();
    // The result is not needed: with no unseen topics nothing is opened and the level simply
    // plays.
    HintCard::open(level, unseenTopicsOf(file_, settings), settings);
    if (context_.sounds.isMusicSwitchedOn()) context_.sounds.playMusic(true);
}
