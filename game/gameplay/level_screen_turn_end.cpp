// The end of a level: the periodic end check, bonus throws for moves left
// over, the out-of-moves panel, the hand-over to the result page, and the
// cannon keeping only colours still on the board.

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/scene/color_layer.h"
#include "engine/stage/stage.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/cannon/bubble_cannon.h"
#include "game/effects/falling_sprite.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

void LevelScreen::checkLevelEnd() {
    // The end waits for less than the tools' idle check (boardIsIdle in
    // app/level_probe.cpp), which waits until nothing moves at all: not for
    // bubbles falling or queued for removal, broken pieces, a scroll, the
    // backdrop or the cannon, and for bursts only before a loss. Every
    // recorded solution keeps this timing.
    const bool idle = popQueue.empty() && looseEliminators.empty() && shotsInFlight.empty() && bonusBubbles.empty() &&
                      !runningEffects.isRunning(RunningEffect::ScorePopup) &&
                      !runningEffects.isRunning(RunningEffect::FinalSpark);
    if (!idle) return;
    Level& level = *board->level;
    if (targetCount < level.target) {
        // The end of a burst may still reach the target (an atom, the freed
        // pivot): a last shot that wins is not judged a loss while its group
        // bursts.
        if (level.movesLeft == 0 && !isLevelOver && !runningEffects.isRunning(RunningEffect::Burst)) {
            isLevelOver = true;
            showOutOfMoves();
        }
        return;
    }
    won_ = true;
    if (level.movesLeft == 0) {
        runAction(act::sequence({act::wait(1), act::call([this] { showResult(true); })}));
        isLevelOver = true;
    } else if (!hasTimer("bonusThrows")) {
        addTimer([this](float) { throwBonusBubble(); }, 0.1f, unsigned(level.movesLeft - 1), 0, "bonusThrows");
    }
}

void LevelScreen::showOutOfMoves() {
    outOfMoves_ = true;
    eng::ColorLayer* shade = eng::ColorLayer::create({0, 0, 0, 150});
    addChild(shade, 8);
    eng::Sprite* panel = eng::Sprite::fromFile("Panel/out_of_bubbles.png");
    panel->setPosition(frame.rightMid.x + panel->contentSize().width, frame.center.y);
    shade->addChild(panel);
    panel->runAction(act::sequence(
        {act::wait(0.8f), act::moveTo(0.5f, frame.center), act::wait(1), act::call([this] { showResult(false); })}));
}

void LevelScreen::showResult(bool won) {
    assert(exits_.result && "the screen that starts a level installs its exits");
    eng::Scene* result = exits_.result(levelNumber, score, won, starCount);
    eng::sharedStage().replaceScene(result, {eng::TransitionKind::MoveInFromBottom, won ? 0.5f : 0.8f});
}

void LevelScreen::throwBonusBubble() {
    const eng::Vec2 target{frame.topLeft.x + float(eng::randomInt(3, 4)) * 100, frame.topLeft.y - 100};
    const eng::Vec2 muzzle = cannon->position();
    cannonAngle = degreesTowards(muzzle, target);
    cannon->setRotation(90 - cannonAngle);
    shootDirection = (target - muzzle).normalized();

    FallingSprite* bonus = FallingSprite::fromFrame(Bubble::frameName(eng::randomInt(0, 8), 0));
    if (bonus) {
        bonus->launchAsBonus();
        bonus->setName("bonusbubbles");
        bonus->setPosition(cannon->barrel->position());
        addChild(bonus);
        bonusBubbles.push_back(bonus);
    }
    eng::Action* recoil = act::moveBy(0.1f, shootDirection * -20);
    cannon->barrel->runAction(act::sequence({recoil, recoil->reversed()}));
    sounds.play(Sound::Shoot);

    Level& level = *board->level;
    level.movesLeft -= 1;
    if (movesLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", level.movesLeft);
        movesLabel->setString(text);
    }
}

void LevelScreen::recolourMagazine() {
    const std::vector<int> colours = board->coloursOnBoard();
    if (colours.empty()) return;
    for (Bubble* b : cannon->magazine) {
        if (std::find(colours.begin(), colours.end(), b->kind) != colours.end()) continue;
        const int c = colours[size_t(eng::randomInt(0, int(colours.size()) - 1))];
        const std::string image = Bubble::frameName(c % kind::kPerCategory, b->category);
        if (!image.empty()) b->setSpriteFrame(image);
        b->kind = c;
    }
}
