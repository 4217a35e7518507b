/*
 * Builds the card that covers a paused level and carries out what its buttons and keys ask. open()
 * stops the level and puts the menu beside it in the scene, init() lays everything out on one
 * panel, and resume() undoes both steps. The choices and the leave question share that panel as
 * two nodes, and which one is visible is also the state that the key handler reads. The music and
 * sound switches write straight into the level's own sound player, so there is no separate copy to
 * keep in step.
 */
#include "game/screens/pause_menu.h"

#include "engine/audio/shared_audio.h"
#include "engine/input/event_dispatcher.h"
#include "engine/media/bitmap_font.h"
#include "engine/media/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/push_button.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/screen_frame.h"
#include "game/screens/options_page.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"

namespace {

constexpr const char* kCaptionFont = "Panel/newFont/targetpanel.fnt";
constexpr const char* kNumberFont = "Panel/newFont/levelNo.fnt";
// Every picture the menu shows, the switches' other faces included.
constexpr const char* kArt[] = {
    "Panel/readybase.png",    "Panel/paused.png",     "Panel/button/play.png", "Panel/button/reload.png",
    "Panel/button/leave.png", "Panel/button/yes.png", "Panel/button/no.png",   "musicon.png",
    "musicoff.png",           "soundon.png",          "soundoff.png",          "Panel/button/options.png"};

// The picture sits at order 2 within its parent, below the captions at 3. The button is returned
// so that a caller can set more on it, as init() does to give the "no" button the first focus.
eng::PushButton* addButton(eng::Node* parent, const std::string& image, const std::string& name, eng::Vec2 at,
                           eng::PushButton::Callback onClick) {
    eng::PushButton* button = eng::PushButton::create(image);
    button->setSwallowsTouches(true);
    button->setPosition(at);
    button->setOnClick(std::move(onClick));
    parent->addChild(button, 2, name);
    return button;
}

void addCaption(eng::Node* parent, const std::string& text, eng::Vec2 at) {
    eng::Label* label = eng::Label::create(text, kCaptionFont, eng::TextAlign::Center);
    label->setPosition(at);
    parent->addChild(label, 3);
}

}  // namespace

// Returns null without a level, for a level that is in no scene, and for one already paused, so a
// second request cannot stack another menu on the first. The level is paused only after init() has
// succeeded; pausing earlier would leave it standing still with no menu to resume it.
PauseMenu* PauseMenu::open(LevelScreen* level, GameContext& context) {
    if (!level || !level->parent() || level->isPaused()) return nullptr;
    auto* menu = new PauseMenu(level, context);
    if (!menu->init()) {
        delete menu;
        return nullptr;
    }
    level->setPaused(true);
    // The menu becomes the level's sibling, not its child, which is why a level without a parent
    // is refused above.
    level->parent()->addChild(menu, 100, "pauseMenu");
    return menu;
}

// A picture newly used by init() or by a switch has to be added to kArt as well, or it is not kept
// ready. The fonts' pictures are not listed there: their names are read from the loaded fonts, and
// a font that is missing or has no texture is passed over.
void PauseMenu::preloadArt() {
    for (const char* file : kArt) eng::sharedTextures().preload(file);
    for (const char* font : {kCaptionFont, kNumberFont})
        if (const eng::BitmapFont* f = eng::sharedFonts().get(font); f && f->texture())
            eng::sharedTextures().preload(f->texture()->name());
}

// Everything but the veil and the panel hangs on the panel or on one of its two groups, so
// positions count from the panel's lower left corner: panelHeight - 50 is near its top, 40 near
// its lower edge. The level number belongs to the panel itself and therefore stays while the
// groups swap.
bool PauseMenu::init() {
    const ScreenFrame& f = level_->frame;
    addModalVeil(this);
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [this](eng::KeyCode k, eng::InputEvent& e) { onKeyReleased(k, e); };
    eng::sharedInput().addKeyListener(keys, this);

    eng::Sprite* panel = eng::Sprite::fromFile("Panel/readybase.png");
    panel->setPosition(f.center);
    addChild(panel, 1, "pausePanel");
    const float panelWidth = panel->contentSize().width, panelHeight = panel->contentSize().height;
    eng::Label* number = eng::Label::create(numberText(level_->levelNumber), kNumberFont, eng::TextAlign::Center);
    placeLevelNumber(number, {panelWidth / 2 + 70, panelHeight - 50});
    panel->addChild(number, 4);

    // One node holds all the choices, so a single setVisible() hides or shows the pictures,
    // switches and captions together.
    choices_ = eng::Node::create();
    panel->addChild(choices_, 2, "choices");
    eng::Sprite* title = eng::Sprite::fromFile("Panel/paused.png");
    title->setPosition(panelWidth / 2, panelHeight - 170);
    choices_->addChild(title, 1);
    addButton(choices_, "Panel/button/play.png", "resumeButton", {panelWidth / 2 - 125, panelHeight - 300},
              [this](eng::PushButton*) { resume(); });
    addButton(choices_, "Panel/button/reload.png", "restartButton", {panelWidth / 2 + 125, panelHeight - 300},
              [this](eng::PushButton*) { restart(); });
    // The faces are picked from the current switches, so a menu opened with the music off starts
    // with "musicoff.png"; later changes of face come from the toggle methods.
    const SoundPlayer& sounds = level_->sounds;
    addButton(choices_, sounds.musicOn ? "musicon.png" : "musicoff.png", "musicSwitch",
              {panelWidth / 2 - 110, panelHeight - 450}, [this](eng::PushButton* b) { toggleMusic(b); });
    addCaption(choices_, "music", {panelWidth / 2 - 110, panelHeight - 530});
    addButton(choices_, sounds.soundOn ? "soundon.png" : "soundoff.png", "soundSwitch",
              {panelWidth / 2 + 110, panelHeight - 450}, [this](eng::PushButton* b) { toggleSounds(b); });
    addCaption(choices_, "sounds", {panelWidth / 2 + 110, panelHeight - 530});
    // On the panel's lower edge, each under a switch, so the keys go straight down to them.
    addButton(choices_, "Panel/button/leave.png", "leaveButton", {panelWidth / 2 - 110, 40},
              [this](eng::PushButton*) { askToLeave(); });
    addButton(choices_, "Panel/button/options.png", "optionsButton", {panelWidth / 2 + 110, 40},
              [this](eng::PushButton*) { openOptions(); });

    question_ = eng::Node::create();
    // Hidden from the start, because both groups occupy the same part of the panel.
    question_->setVisible(false);
    panel->addChild(question_, 2, "leaveQuestion");
    addCaption(question_, "Leave this level?", {panelWidth / 2, panelHeight - 220});
    addCaption(question_, "Its moves and score are lost.", {panelWidth / 2, panelHeight - 290});
    addButton(question_, "Panel/button/yes.png", "leaveYes", {panelWidth / 2 - 125, panelHeight - 430},
              [this](eng::PushButton*) { leave(); });
    // Focus starts on "no", so that confirming by key without moving first keeps the level.
    addButton(question_, "Panel/button/no.png", "leaveNo", {panelWidth / 2 + 125, panelHeight - 430},
              [this](eng::PushButton*) { stay(); })
        ->setFocusedFirst(true);
    return true;
}

// With the question showing, Back returns to the choices and a second Back resumes the level,
// while Pause resumes it at once from either state.
void PauseMenu::onKeyReleased(eng::KeyCode key, eng::InputEvent& event) {
    // Hidden under the options screen, which answers the keys then.
    if (!isVisible()) return;
    if (key != eng::KeyCode::Pause && key != eng::KeyCode::Back) return;
    // Stopped only for the two keys handled here, so that other listeners do not act on the same
    // release; every other key has already been let through.
    event.stopPropagation();
    // Back steps out of the leave question first; from the choices, both
    // keys close the menu.
    if (key == eng::KeyCode::Back && question_->isVisible())
        stay();
    else
        resume();
}

// Removal comes last because it can drop the last reference to the menu; no member may be touched
// after it.
void PauseMenu::resume() {
    level_->setPaused(false);
    removeFromParent();
}

// Hands over to the level without unpausing it or removing the menu here, unlike resume().
void PauseMenu::restart() { level_->restart(); }

// Showing the question also changes what Back does, since onKeyReleased() looks at its visibility.
// stay() must reverse both calls, or the groups would overlap or both vanish.
void PauseMenu::askToLeave() {
    choices_->setVisible(false);
    question_->setVisible(true);
}

void PauseMenu::stay() {
    question_->setVisible(false);
    choices_->setVisible(true);
}

void PauseMenu::leave() { level_->leave(); }

// The flag is flipped first, because both playMusic() and the button's new face take the value
// after the change: from on, the music is told to stop and the face becomes "musicoff.png".
void PauseMenu::toggleMusic(eng::PushButton* button) {
    SoundPlayer& sounds = level_->sounds;
    sounds.musicOn = !sounds.musicOn;
    sounds.playMusic(sounds.musicOn);
    button->loadNormalImage(sounds.musicOn ? "musicon.png" : "musicoff.png");
}

// The menu hides only if the options screen really opened; hiding it regardless would leave a
// paused level with nothing to answer. It is hidden and not removed because the closing callback
// uses this object to show it again.
void PauseMenu::openOptions() {
    if (!OptionsPage::openOver(parent(), context_, [this] { setVisible(true); })) return;
    setVisible(false);
}

// Switching off also cuts the effects that are already sounding. Switching on starts nothing by
// itself.
void PauseMenu::toggleSounds(eng::PushButton* button) {
    SoundPlayer& sounds = level_->sounds;
    sounds.soundOn = !sounds.soundOn;
    if (!sounds.soundOn) eng::sharedAudio().stopAllEffects();
    button->loadNormalImage(sounds.soundOn ? "soundon.png" : "soundoff.png");
}
