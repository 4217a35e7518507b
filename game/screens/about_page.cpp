/*
 * Builds the about screen over the title's background: a board with the version, the credits, an
 * optional link button and a notice line. The button's outcome is written to the notice, which
 * stays blank unless opening the page failed. The back key and the back button both end in goBack,
 * which returns to a new title page.
 */
#include "game/screens/about_page.h"

#include "engine/scene/color_layer.h"
#include "engine/stage/stage.h"
#include "game/platform/host_bridge.h"
#include "game/platform/screen_frame.h"
#include "game/screens/back_button.h"
#include "game/screens/screen_layout.h"
#include "game/screens/title_page.h"

#ifndef QUILLMERE_VERSION
#error "QUILLMERE_VERSION must name the game's version"
#endif

namespace {

// What packaging/copyright says of the game, its lettering and what it is built from.
constexpr const char* kCredits =
    "Game, art, sound and levels:\n"
    "the Quillmere developers, MIT licence\n"
    "\n"
    "Lettering drawn from Quicksand by\n"
    "the Quicksand Project Authors,\n"
    "SIL Open Font License 1.1\n"
    "\n"
    "Built with SDL2, SDL2_image and\n"
    "SDL2_mixer (zlib licence), Chipmunk2D,\n"
    "RapidJSON and pugixml (MIT licence)\n"
    "and CLI11 (BSD licence)";
// The credits are many lines: a little smaller than the menus' captions.
constexpr float kCreditsScale = 0.8f;

}  // namespace

eng::Scene* AboutPage::createScene(GameContext& context) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new AboutPage(context);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool AboutPage::init() {
    // The positions below are computed once from this frame, so it must be initialised before the
    // page is created.
    const ScreenFrame& f = context_.frame;
    addBackground(this, f, "mainpage.jpg", -97);
    addChild(eng::ColorLayer::create({0, 0, 0, 150}), 0, "veil");
    onBackKey(this, [this] { goBack(); });

    eng::Sprite* board = eng::Sprite::fromFile("Panel/board.png");
    board->setPosition(f.center);
    addChild(board, 1, "aboutPanel");
    // The board's children are placed in its own coordinates, so their positions come from its
    // size and not from the screen's.
    const float width = board->contentSize().width, height = board->contentSize().height;
    eng::Sprite* title = eng::Sprite::fromFile("Panel/about.png");
    title->setPosition(width / 2, height - 10);
    board->addChild(title, 3);

    addMenuText(board, std::string("Quillmere ") + QUILLMERE_VERSION, {width / 2, height - 95});
    addMenuText(board, kCredits, {width / 2, height / 2 + 40})->setScale(kCreditsScale);
    // Asked once, while building: a host that names no page gets no button.
    if (!hostBridge().projectPage().empty())
        addTextButton(board, "Visit our web page", "linkButton", {width / 2, 165},
                      [this](eng::PushButton*) { openProjectPage(); });
    // Created empty so that openProjectPage and notice() have a label to use from the start; both
    // dereference notice_ unchecked and need init to have run.
    notice_ = addMenuText(board, "", {width / 2, 80});
    notice_->setScale(kCreditsScale);

    addBackButton(this, f, [this] { goBack(); });
    return true;
}

void AboutPage::openProjectPage() {
    HostBridge& host = hostBridge();
    // Success clears the message an earlier failed try left. On failure the address itself is
    // shown, so the player can type it in elsewhere.
    notice_->setString(host.openProjectPage() ? "" : "Could not open a browser:\nvisit " + host.projectPage());
}

const std::string& AboutPage::notice() const { return notice_->string(); }

void AboutPage::goBack() {
    // The title page is built afresh from the same context, which is how shared state carries over
    // between the two screens.
    eng::sharedStage().replaceScene(TitlePage::createScene(context_), {eng::TransitionKind::Fade, 0.3f});
}
