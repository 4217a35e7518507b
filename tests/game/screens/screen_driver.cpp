/*
 * Looks up nodes in the running scene, turns them into touches at world positions and steps the
 * runner so the program reacts. launch() comes before any of the driving, since it makes the
 * runner and the recording host bridge. The finders return null when nothing matches, and tap()
 * turns that null into a test failure. Waiting is counted in frames, not clock time.
 */
#include "tests/game/screens/screen_driver.h"

#include <algorithm>

#include "app/level_probe.h"
#include "engine/base/random.h"
#include "engine/media/shared_files.h"
#include "engine/scene/label.h"
#include "engine/store/shared_settings.h"
#include "game/board/board_grid.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/host_bridge.h"
#include "game/platform/recording_host_bridge.h"
#include "game/screens/hint_card.h"
#include "game/screens/planet_page.h"
#include "game/screens/title_page.h"

// A parent is tried before its children, and the search stops at the first match. A null root
// simply finds nothing.
eng::Node* findNode(eng::Node* root, const std::function<bool(eng::Node*)>& match) {
    if (!root) return nullptr;
    if (match(root)) return root;
    for (eng::Node* child : root->children())
        if (eng::Node* found = findNode(child, match)) return found;
    return nullptr;
}

// The whole text must be equal, so "1" does not find "11". Hidden labels count too.
eng::Label* labelShowing(eng::Node* root, const std::string& text) {
    return static_cast<eng::Label*>(findNode(root, [&](eng::Node* n) {
        auto* label = dynamic_cast<eng::Label*>(n);
        return label && label->string() == text;
    }));
}

void ScreenDriver::SetUp() { eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR); }

void ScreenDriver::TearDown() {
    runner_.reset();
    std::filesystem::remove_all(data);  // a test that starts again finds none
}

void ScreenDriver::launch() {
    // The old run ends before the settings and host bridge it used are replaced.
    runner_.reset();
    eng::openSharedSettings(data.string());
    // The same seed on every launch makes the random draws repeat from run to run.
    eng::seedSharedRandom(11);
    setHostBridge(std::make_unique<RecordingHostBridge>());
    runner_ = std::make_unique<eng::HeadlessRunner>(eng::Size{768, 1365});
    runner_->launch(app_);
    waitFor("title");
}

std::string ScreenDriver::screen() const { return runningScreenName(); }

void ScreenDriver::waitFor(const std::string& name) {
    // At most 1200 frames, 20 seconds at 60 a second. The name alone is not enough, as a
    // transition may still be running when it matches. A screen already there costs no frame.
    for (int i = 0; i < 20 * 60 && (screen() != name || eng::sharedStage().isInTransition()); ++i)
        runner_->stepFrames(1);
    ASSERT_EQ(screen(), name);
}

void ScreenDriver::tap(eng::Node* node) {
    // A failed assertion returns from this helper alone; the test that called it carries on,
    // marked as failed.
    ASSERT_NE(node, nullptr);
    const eng::Vec2 at = node->toWorldSpace({node->contentSize().width / 2, node->contentSize().height / 2});
    runner_->touchDown(at);
    runner_->touchUp(at);
    runner_->stepFrames(1);
}

void ScreenDriver::back() {
    runner_->keyBack();
    runner_->stepFrames(1);
}

std::string ScreenDriver::hintShown() const {
    LevelScreen* level = runningLevel();
    // The card is a sibling of the level under their common parent, not a child of it. With no
    // level, parent or card the answer is empty.
    auto* card = level && level->parent() ? dynamic_cast<HintCard*>(level->parent()->childByName("hintCard")) : nullptr;
    return card ? card->shownTopic().id : "";
}

void ScreenDriver::openFirstIntro() {
    tap(buttonShowing("mainplay.png"));
    waitFor("planetMap");
    tap(buttonShowing("res/planet_0.png"));
    waitFor("levelPage");
    tap(levelButton(1));
    waitFor("intro");
}

void ScreenDriver::playFirstLevel() {
    openFirstIntro();
    tap(buttonShowing("Panel/button/play.png"));
    waitFor("level");
    dismissHints();
}

int ScreenDriver::dismissHints() {
    int cards = 0;
    // The limit of 50 ends the loop if a card does not go away when tapped.
    for (; !hintShown().empty() && cards < 50; ++cards) {
        LevelScreen* level = runningLevel();
        tap(level->parent()->childByName("hintCard")->childByName("hintPanel"));
    }
    return cards;
}

eng::ImageControl* ScreenDriver::buttonShowing(const std::string& image) {
    // The whole scene: a menu over the screen (the pause menu) is its sibling.
    return static_cast<eng::ImageControl*>(findNode(eng::sharedStage().runningScene(), [&](eng::Node* n) {
        auto* b = dynamic_cast<eng::ImageControl*>(n);
        return b && b->normalImage() == image && n->isVisible();
    }));
}

// Looks at the first label with this number only; if that one has another name the result is null,
// and no further label is tried. An open level gives the label itself, a locked one its parent.
eng::Node* ScreenDriver::levelButton(int level) {
    eng::Label* number = labelShowing(runningLayer(), std::to_string(level));
    return number && number->name() == "movesLable" ? number : nullptr;
}

eng::Node* ScreenDriver::lockedLevelButton(int level) {
    eng::Label* number = labelShowing(runningLayer(), std::to_string(level));
    return number && number->name() == "lockedNumber" ? number->parent() : nullptr;
}

void ScreenDriver::finishLevel(bool won, int stars) {
    LevelScreen* levelScreen = runningLevel();
    ASSERT_NE(levelScreen, nullptr);
    // Everything is set before the next frame runs, so the level sees no moves left together with
    // its final stars and target count. A loss leaves the target count as it stands.
    levelScreen->starCount = stars;
    levelScreen->board->level->movesLeft = 0;
    if (won) levelScreen->targetCount = levelScreen->board->level->target;
    waitFor("result");
}

std::vector<std::string> ScreenDriver::hostCalls() {
    return dynamic_cast<RecordingHostBridge&>(hostBridge()).takeCalls();
}
