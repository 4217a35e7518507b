/*
 * Builds the paged grid of level tiles for the chosen planet and answers presses on them. init
 * works out the planet's first level number, fills three pages of five rows by four tiles from the
 * progress in the context, and turns to the page the player has reached. A press goes to
 * levelPressed, which either answers as locked or waits for the level's packs and then replaces
 * the scene with the intro.
 */
#include "game/screens/level_page.h"

#include <algorithm>

#include "engine/scene/label.h"
#include "engine/stage/stage.h"
#include "engine/ui/paged_pane.h"
#include "engine/ui/push_button.h"
#include "game/platform/screen_frame.h"
#include "game/screens/back_button.h"
#include "game/screens/level_intro_page.h"
#include "game/screens/locked_notice.h"
#include "game/screens/pack_wait.h"
#include "game/screens/planet_page.h"
#include "game/screens/progress.h"
#include "game/screens/screen_layout.h"

namespace {
constexpr uint8_t kLockedNumberOpacity = 120;
}

eng::Scene* LevelPage::createScene(GameContext& context) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new LevelPage(context);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool LevelPage::init() {
    onBackKey(this, [this] { goBack(); });
    addBackground(this, context_.frame, "Locked/LevelPage.jpg", -97);

    const ScreenFrame& f = context_.frame;
    pages_ = eng::PagedPane::create(f.visibleSize);
    pages_->setPosition(f.visibleOrigin);
    addChild(pages_);

    // A currentPlanet below 1 is raised to 1, so first can't drop below 1 and the stars lookup
    // further down stays at index 0 or above.
    const int planet = std::max(1, context_.currentPlanet);
    const int first = progress::kLevelsPerPlanet * (planet - 1) + 1;
    const float scale = f.visibleSize.height / f.visibleSize.width > 1.5f ? 1.0f : 0.75f;
    // n runs on across rows and pages. On planet 2, at sixty levels a planet, the pages start at
    // 61, 81 and 101.
    int n = first;
    for (int p = 0; p < 3; ++p) {
        eng::Node* page = pages_->addPage();
        const float pageWidth = page->contentSize().width, pageHeight = page->contentSize().height;
        for (int r = 1; r <= 5; ++r) {
            for (int c = 0; c < 4; ++c, ++n) {
                const int level = n;
                const bool open = level <= context_.progress.unlockedLevel;
                eng::PushButton* button = eng::PushButton::create(open ? "unlocked.png" : "locked.png");
                button->setName("button " + std::to_string(c));
                button->setScale(scale);
                const float bw = button->contentSize().width, bh = button->contentSize().height;
                // Centres a row of four tiles with three gaps of 20: on a page 640 wide with tiles
                // 100 wide, the centres are 140, 260, 380 and 500.
                const float x = pageWidth / 2 - (4 * bw + 60) / 2 + float(c) * (bw + 20) + bw / 2;
                const float y = scale == 1.0f ? pageHeight - (float(r) * bh + bh / 2 + 30 * float(r) - 20)
                                              : pageHeight + 50 - (float(r) * bh + bh / 2 + float(r) - 20);
                button->setPosition(x, y);
                button->setOnClick([this, level](eng::PushButton* pressed) { levelPressed(level, pressed); });
                button->setFocusedFirst(level == context_.progress.unlockedLevel);
                eng::Label* number = eng::Label::create(numberText(level), "lfont.fnt", eng::TextAlign::Center);
                if (open) {
                    number->setPosition(bw / 2, bh / 2 + 30);
                    button->addChild(number, 0, "movesLable");
                    // Levels count from 1, the stars from index 0. The clamp keeps the file name
                    // within star1.png to star3.png whatever number is stored.
                    const int stars = std::clamp(context_.progress.stars[size_t(level - 1)], 0, 3);
                    if (stars > 0) {
                        eng::Sprite* star = eng::Sprite::fromFile("star" + std::to_string(stars) + ".png");
                        star->setPosition(bw / 2, bh / 2);
                        button->addChild(star, 7);
                    }
                } else {
                    // Smaller and dimmed in the band above the padlock.
                    number->setScale(0.55f);
                    number->setOpacity(kLockedNumberOpacity);
                    number->setPosition(bw / 2, bh / 2 + 45);
                    button->addChild(number, 0, "lockedNumber");
                }
                page->addChild(button);
            }
        }
    }
    const int open = std::clamp(context_.progress.unlockedLevel - (first - 1), 0, progress::kLevelsPerPlanet);
    // A full page steps back by one, so the page shown is the one holding the last open level: 20
    // open levels give 1 - 1 = 0, and 21 give 1. None open gives -1, which the clamp below turns
    // into page 0.
    const int shown = open / 20 - (open % 20 == 0 ? 1 : 0);
    pages_->setCurrentPage(size_t(std::clamp(shown, 0, 2)));
    addBackButton(this, f, [this] { goBack(); });
    return true;
}

void LevelPage::levelPressed(int level, eng::PushButton* tile) {
    if (level > context_.progress.unlockedLevel) {
        answerLocked(this, tile, levelLockText(level), context_.frame, context_.sounds);
        return;
    }
    openWithPacks(this, packsForLevel(level), [this, level] {
        eng::sharedStage().replaceScene(LevelIntroPage::createScene(context_, level),
                                        {eng::TransitionKind::MoveInFromLeft, 0.2f});
    });
}

void LevelPage::goBack() {
    eng::sharedStage().replaceScene(PlanetPage::createScene(context_), {eng::TransitionKind::Fade, 1.0f});
}
