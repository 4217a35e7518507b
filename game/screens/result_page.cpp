/*
 * Shows how a level ended, records a win, and leads on to the next page. init() does the recording
 * while it builds the panel, so the order of its steps matters: the old best is read first, the
 * win is noted, and only then are the best score and stars read for display. goOn() and goHome()
 * are the ways out; both drop a win that came from an outside file before they build the next
 * scene, and both bring back the music that init() stopped.
 */
#include "game/screens/result_page.h"

#include <algorithm>

#include "engine/action/actions.h"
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

namespace {
// The best score's line sits this far above the title's ribbon, in the panel's window.
constexpr float kBestLineGap = 40;
// The new best mark's centre, from the score box's right end and its top.
constexpr eng::Vec2 kNewBestOffset{58, 12};
constexpr eng::Color3 kNewBestTint{255, 190, 60};
}  // namespace

eng::Scene* ResultPage::createScene(GameContext& context, const LevelResult& result) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new ResultPage(context, result);
    if (layer->init()) scene->addChild(layer);
    return scene;
}

bool ResultPage::init() {
    context_.sounds.playMusic(false);
    addBackground(this, context_.frame, "bg1.jpg", -98);
    eng::Sprite* panel = eng::Sprite::fromFile("Panel/readybase.png");
    panel->setPosition(context_.frame.center);
    addChild(panel, 0);
    const float panelWidth = panel->contentSize().width, panelHeight = panel->contentSize().height;
    const bool won = result_.won;
    // A level number outside 1 to 360 has no entry in the lists. This guard stands before each
    // direct use of level - 1 as an index, and such a level shows no best score and no full stars.
    const bool knownLevel = result_.level >= 1 && result_.level <= progress::kLevelCount;
    // The best as it stood before this play, which a win is about to record.
    const int bestBefore = knownLevel ? context_.progress.bestScores[size_t(result_.level - 1)] : 0;

    if (won) {
        eng::TapItem* next =
            eng::TapItem::create("Panel/button/next.png", "Panel/button/next.png", [this](eng::TapItem*) { goOn(); });
        // Half its own height up, the button rests with its lower edge on the panel's. The two
        // buttons after a loss do the same and meet at the panel's middle line.
        next->setPosition(panelWidth / 2, next->contentSize().height / 2);
        eng::TapMenu* menu = eng::TapMenu::create({next});
        menu->setPosition(0, 0);
        panel->addChild(menu, 11);
        // Both branches update the progress in memory, so the best score and stars below include
        // this win either way; noteWin() writes nothing, and forgetOutsideWin() takes its result
        // back on the way out.
        if (result_.outsideFile)
            context_.progress.noteWin(result_.level, result_.score, result_.stars);
        else
            context_.progress.recordWin(eng::sharedSettings(), result_.level, result_.score, result_.stars);
        context_.sounds.play(Sound::LevelCleared);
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
        context_.sounds.play(Sound::LevelFailed);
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

    // Read again after the win was recorded. With an old best of 900 and a win at 1200, bestBefore
    // is 900 and this line shows 1200; after a loss both are the same.
    const int bestScore = knownLevel ? context_.progress.bestScores[size_t(result_.level - 1)] : 0;
    if (bestScore > 0) {
        eng::Label* bestLine = eng::Label::create("Best " + groupedNumber(bestScore), "Panel/newFont/targetpanel.fnt",
                                                  eng::TextAlign::Center);
        bestLine->setScale(1.2f);
        bestLine->setPosition(panelWidth / 2, title->position().y + title->contentSize().height / 2 + kBestLineGap);
        panel->addChild(bestLine, 4, "bestScore");
    }
    // A first win has no earlier best to beat, so it gets no mark, and neither does a score that
    // only equals the old one.
    if (won && result_.score > bestBefore && bestBefore > 0) {
        // Beside the score, slanted like a sticker, beating gently.
        eng::Label* mark = eng::Label::create("New best!", "Panel/newFont/targetpanel.fnt", eng::TextAlign::Center);
        mark->setColor(kNewBestTint);
        mark->setRotation(-12);
        // The mark is a child of the panel, not of the box, so the box's right end and top are
        // worked out from its centre plus half its size.
        mark->setPosition(box->position().x + box->contentSize().width / 2 + kNewBestOffset.x,
                          box->position().y + box->contentSize().height / 2 + kNewBestOffset.y);
        panel->addChild(mark, 12, "newBest");
        // One beat takes 0.8 seconds: up to 1.15 times its size and back to 1. Ending at 1.0 lets
        // the next round start without a jump.
        mark->runAction(eng::actions::forever(
            eng::actions::sequence({eng::actions::scaleTo(0.4f, 1.15f), eng::actions::scaleTo(0.4f, 1.0f)})));
    }

    // These are the best stars on record, not those of this play, so a loss on a level once won
    // with two stars still shows two. The clamp holds a damaged stored count within the three
    // places.
    const int best = knownLevel ? std::clamp(context_.progress.stars[size_t(result_.level - 1)], 0, 3) : 0;
    for (int k = 0; k < 3; ++k) {
        const std::string blankName = "Panel/starblank" + std::to_string(k) + ".png";
        eng::Sprite* blank = eng::Sprite::fromFile(blankName);
        const eng::Size star = blank->contentSize();
        // The centres lie one star width apart, starting one width from the panel's left edge: for
        // a width of 100 they are at 100, 200 and 300.
        const eng::Vec2 at{float(k + 1) * star.width, panelHeight - star.height - 10};
        blank->setPosition(at);
        panel->addChild(blank, 0, blankName);
        if (k < best) {
            const std::string fullName = "Panel/star" + std::to_string(k) + ".png";
            // The full star goes on after the blank, at the same place and order, and so covers
            // it.
            eng::Sprite* full = eng::Sprite::fromFile(fullName);
            full->setPosition(at);
            panel->addChild(full, 0, fullName);
        }
    }

    // The back key is swallowed, so the page is left through its buttons, where the music and an
    // outside win are taken care of.
    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyReleased = [](eng::KeyCode key, eng::InputEvent& event) {
        if (key == eng::KeyCode::Back) event.stopPropagation();
    };
    eng::sharedInput().addKeyListener(keys, this);
    // Asked for now, so that it has the time the player spends on this page to load before goOn()
    // may show it.
    hostBridge().loadInterstitialAd();
    return true;
}

// Starting from an empty PlayerProgress is needed because load() leaves list entries alone when
// the stored text has no piece for them. The noted win could otherwise survive in stars or
// bestScores, and load() would then unlock the level after it again.
void ResultPage::forgetOutsideWin() {
    // The pages after this one show the stored progress, and a later win
    // saves only what is the player's own.
    if (!result_.outsideFile || !result_.won) return;
    context_.progress = PlayerProgress();
    context_.progress.load(eng::sharedSettings());
}

void ResultPage::goOn() {
    if (context_.sounds.isMusicSwitchedOn()) context_.sounds.playMusic(true);
    // Won or lost, even levels show the ad: level 4 does, level 5 does not.
    if (result_.level % 2 == 0) hostBridge().showInterstitialAd();
    // Decided before forgetOutsideWin(), which may lower unlockedLevel. Winning level 60 for the
    // first time unlocks 61, and 61 % 60 is 1, so the map opens to show the new planet; after
    // winning level 12 the remainder is 13 and the level page follows.
    const bool toPlanets = result_.won && context_.progress.unlockedLevel % progress::kLevelsPerPlanet == 1;
    forgetOutsideWin();
    eng::Scene* next = toPlanets ? PlanetPage::createScene(context_) : LevelPage::createScene(context_);
    eng::sharedStage().replaceScene(next, {eng::TransitionKind::MoveInFromRight, 0.2f});
}

// The win must be forgotten before the map is built: PlanetPage loads the progress itself, but
// into the lists as they stand, which does not clear entries that have no stored piece.
void ResultPage::goHome() {
    forgetOutsideWin();
    eng::sharedStage().replaceScene(PlanetPage::createScene(context_), {eng::TransitionKind::MoveInFromRight, 0.2f});
    if (context_.sounds.isMusicSwitchedOn()) context_.sounds.playMusic(true);
}
