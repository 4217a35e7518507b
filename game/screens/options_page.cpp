/*
 * Lays out the options on a board and carries out what is chosen there. Both ways in, createScene
 * and openOver, give the page a back_ closure and then run init, which builds two groups on the
 * board: the rows and the reset question, of which one shows at a time. The controls call back
 * into the page, whose methods write to the shared settings or switch the stage. The back button
 * and the back key both end in goBack, which runs back_ unless the question is open.
 */
#include "game/screens/options_page.h"

#include <utility>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/media/bitmap_font.h"
#include "engine/media/texture.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/slider.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_volumes.h"
#include "game/screens/back_button.h"
#include "game/screens/hint_topics.h"
#include "game/screens/how_to_play_page.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"

namespace {

constexpr const char* kBoard = "Panel/board.png";
constexpr const char* kFullscreenOn = "Panel/toggle_on.png";
constexpr const char* kFullscreenOff = "Panel/toggle_off.png";
// Every picture the screen shows, the switch's other face included.
constexpr const char* kArt[] = {kBoard,
                                "Panel/options.png",
                                "Panel/slider_track.png",
                                "Panel/slider_fill.png",
                                "Panel/slider_knob.png",
                                kFullscreenOn,
                                kFullscreenOff,
                                "Panel/button/wide.png",
                                "backbutton.png",
                                "Panel/button/yes.png",
                                "Panel/button/no.png"};
// A volume moves by a tenth a step (a key), by one percent under a finger.
constexpr int kVolumeStep = 10;

}  // namespace

eng::Scene* OptionsPage::createScene(GameContext& context) {
    eng::Scene* scene = eng::Scene::create();
    // The closure holds the context and not the page, so it doesn't depend on the page it
    // replaces. The context must outlive the scene.
    auto* layer = new OptionsPage(context, [&context] {
        eng::sharedStage().replaceScene(TitlePage::createScene(context), {eng::TransitionKind::Fade, 0.3f});
    });
    // Set before init, which reads it to decide whether the How to play row is added.
    layer->ownScene_ = true;
    if (layer->init()) {
        addBackground(layer, context.frame, "mainpage.jpg", -97);
        scene->addChild(layer);
    }
    return scene;
}

OptionsPage* OptionsPage::openOver(eng::Node* parent, GameContext& context, std::function<void()> onClose) {
    auto* page = new OptionsPage(context, {});
    // Set after construction because the closure needs the page's own pointer. The page comes off
    // its parent before onClose runs, so onClose finds the screen already gone.
    page->back_ = [page, onClose = std::move(onClose)] {
        page->removeFromParent();
        if (onClose) onClose();
    };
    // No parent holds the page yet, so a failed init has to delete it here.
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    // Over the pause menu, which stays under it.
    parent->addChild(page, 110, "options");
    return page;
}

void OptionsPage::preloadArt() {
    for (const char* file : kArt) eng::sharedTextures().preload(file);
    // The menu font draws from a texture of its own, which is preloaded by name too; a missing
    // font or texture is passed over.
    if (const eng::BitmapFont* f = eng::sharedFonts().get(kMenuTextFont); f && f->texture())
        eng::sharedTextures().preload(f->texture()->name());
}

bool OptionsPage::init() {
    const ScreenFrame& f = context_.frame;
    addModalVeil(this);
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [this](eng::KeyCode k, eng::InputEvent& e) { onKeyReleased(k, e); };
    eng::sharedInput().addKeyListener(keys, this);

    eng::Sprite* board = eng::Sprite::fromFile(kBoard);
    board->setPosition(f.center);
    addChild(board, 1, "optionsPanel");
    const float width = board->contentSize().width, height = board->contentSize().height;
    eng::Sprite* title = eng::Sprite::fromFile("Panel/options.png");
    title->setPosition(width / 2, height - 10);
    board->addChild(title, 3);

    rows_ = eng::Node::create();
    board->addChild(rows_, 2, "rows");
    // The rows, top down, each as tall as it needs, and centred together on
    // the board below its ribbon.
    struct Row {
        float height;
        std::function<void(float top)> add;
    };
    const sound_volumes::Volumes volumes = sound_volumes::load(eng::sharedSettings());
    // The rows are collected first and placed later, since the top of the first depends on the
    // height of them all. Their closures capture locals by reference, which works because they run
    // before init returns.
    std::vector<Row> rows;
    rows.push_back({140, [&](float top) {
                        music_ = addVolumeRow("Music", volumes.music, top, "musicVolume");
                        music_->setFocusedFirst(true);
                    }});
    rows.push_back(
        {140, [&](float top) { effects_ = addVolumeRow("Effects", volumes.effects, top, "effectsVolume"); }});
    // Without this row fullscreen_ stays null. startUpdates is called just here, so a page without
    // the switch doesn't ask for the updates that use the pointer.
    if (eng::sharedStage().canSwitchFullscreen()) {
        rows.push_back({110, [&](float top) {
                            addMenuText(rows_, "Full screen", {width / 2 - 110, top - 50});
                            fullscreen_ = eng::PushButton::create(eng::sharedStage().isFullscreen() ? kFullscreenOn
                                                                                                    : kFullscreenOff);
                            fullscreen_->setSwallowsTouches(true);
                            fullscreen_->setPosition(width / 2 + 150, top - 50);
                            fullscreen_->setOnClick([this](eng::PushButton*) { toggleFullscreen(); });
                            rows_->addChild(fullscreen_, 2, "fullscreenSwitch");
                            startUpdates();
                        }});
    }
    // How to play replaces the scene, so a paused level's options leave it out.
    if (ownScene_) {
        rows.push_back({95, [&](float top) {
                            addTextButton(rows_, "How to play", "howToPlayButton", {width / 2, top - 48},
                                          [this](eng::PushButton*) { openHowToPlay(); });
                        }});
    }
    rows.push_back({95, [&](float top) {
                        addTextButton(rows_, "Show hints again", "hintsButton", {width / 2, top - 48},
                                      [this](eng::PushButton*) { showHintsAgain(); });
                    }});
    rows.push_back({110, [&](float top) {
                        addTextButton(rows_, "Reset progress", "resetButton", {width / 2, top - 55},
                                      [this](eng::PushButton*) { askToReset(); });
                    }});
    // The notice line under the last row (what a button did) counts too.
    constexpr float kNoticeHeight = 50;
    float total = kNoticeHeight;
    for (const Row& row : rows) total += row.height;
    // The top 70 of the board are left to the ribbon. With a board 900 high and all six rows,
    // total is 690 + 50 = 740, middle is 415 and the first row's top is 785; the rows end at 95
    // and the notice is centred at 70.
    const float middle = (height - 70) / 2;
    float top = middle + total / 2;
    for (const Row& row : rows) {
        row.add(top);
        top -= row.height;
    }
    notice_ = addMenuText(rows_, "", {width / 2, top - kNoticeHeight / 2});

    // A child of the board and not of rows_, so hiding the rows leaves it showing.
    question_ = eng::Node::create();
    question_->setVisible(false);
    board->addChild(question_, 2, "resetQuestion");
    addMenuText(question_, "Reset all progress?", {width / 2, height - 250});
    addMenuText(question_, "Every star, score and open level\nwill be gone.", {width / 2, height - 340});
    auto addAnswer = [&](const char* image, const char* name, float x, std::function<void()> answer) {
        eng::PushButton* button = eng::PushButton::create(image);
        button->setSwallowsTouches(true);
        button->setPosition(x, height - 480);
        button->setOnClick([answer = std::move(answer)](eng::PushButton*) { answer(); });
        question_->addChild(button, 2, name);
    };
    addAnswer("Panel/button/yes.png", "resetYes", width / 2 - 125, [this] { resetProgress(); });
    addAnswer("Panel/button/no.png", "resetNo", width / 2 + 125, [this] { keepProgress(); });

    addBackButton(this, f, [this] { goBack(); });
    return true;
}

// Takes the width from the parent of rows_, so rows_ must already be on the board. The caption
// sits 30 below the row's top and the slider 95, within the 140 that init reserves.
eng::Slider* OptionsPage::addVolumeRow(const char* caption, int volume, float top, const char* name) {
    const float width = rows_->parent()->contentSize().width;
    addMenuText(rows_, caption, {width / 2, top - 30});
    eng::Slider* slider = eng::Slider::create("Panel/slider_track.png", "Panel/slider_fill.png",
                                              "Panel/slider_knob.png", sound_volumes::kFull, kVolumeStep);
    // Set before the callbacks are: the change callback reads both sliders, and effects_ is still
    // null while the music row is being built.
    slider->setValue(volume);
    slider->setPosition(width / 2, top - 95);
    // Heard at once; kept once the finger lets go.
    slider->setOnChange([this](eng::Slider*) { sound_volumes::apply({music_->value(), effects_->value()}); });
    slider->setOnSettle([this](eng::Slider*) { keepVolumes(); });
    rows_->addChild(slider, 2, name);
    return slider;
}

void OptionsPage::keepVolumes() { sound_volumes::save(eng::sharedSettings(), {music_->value(), effects_->value()}); }

void OptionsPage::onKeyReleased(eng::KeyCode key, eng::InputEvent& event) {
    if (key != eng::KeyCode::Back) return;
    // Keeps the same key release from going on to other listeners, such as those of a screen this
    // page lies over.
    event.stopPropagation();
    goBack();
}

void OptionsPage::goBack() {
    // The question is answered no first; the screen closes on the next press.
    if (question_->isVisible()) {
        keepProgress();
        return;
    }
    // Copied: going back may remove the page and its closure.
    std::function<void()> back = back_;
    back();
}

void OptionsPage::askToReset() {
    // Cleared so that an older message isn't there when the rows come back.
    notice_->setString("");
    rows_->setVisible(false);
    question_->setVisible(true);
}

void OptionsPage::resetProgress() {
    context_.progress.reset(eng::sharedSettings());
    keepProgress();
    notice_->setString("Your progress was reset.");
}

void OptionsPage::keepProgress() {
    question_->setVisible(false);
    rows_->setVisible(true);
}

void OptionsPage::showHintsAgain() {
    resetHints(eng::sharedSettings());
    notice_->setString("Every hint will show again.");
}

void OptionsPage::openHowToPlay() {
    // Bound to a local so that the closure holds the context and not this page, which has been
    // replaced by the time How to play goes back.
    GameContext& context = context_;
    eng::sharedStage().replaceScene(
        HowToPlayPage::createScene(context, [&context] { return OptionsPage::createScene(context); }),
        {eng::TransitionKind::Fade, 0.3f});
}

void OptionsPage::toggleFullscreen() {
    eng::Stage& stage = eng::sharedStage();
    stage.setFullscreen(!stage.isFullscreen());
    // Changes the switch's picture at once instead of on the next update. It uses fullscreen_, so
    // this method needs a page that has the switch.
    update(0);
}

void OptionsPage::update(float) {
    // F11 switches too, while the screen is open.
    const char* shown = eng::sharedStage().isFullscreen() ? kFullscreenOn : kFullscreenOff;
    // This runs on every update, so the image is loaded only when the one shown no longer fits the
    // state.
    if (fullscreen_->normalImage() != shown) fullscreen_->loadNormalImage(shown);
}
