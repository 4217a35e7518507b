// The end of a level: the periodic end check, bonus throws for moves left
// over, the out-of-moves panel, the hand-over to the result page, and the
// cannon keeping only colours still on the board.

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/color_layer.h"
#include "engine/stage/stage.h"
#include "game/board/Bubble.h"
#include "game/board/MyGameScene.h"
#include "game/cannon/BubbleCannon.h"
#include "game/effects/FallingEffect.h"
#include "game/gameplay/HelloWorld.h"
#include "game/platform/AppVisibleGameFrame.h"
#include "game/platform/SoundManager.h"

namespace act = eng::actions;

// Decides when a level has ended and leads it to the result page. checkForWinLoose waits until the
// queues are empty and no named effect is left, then either shows the out-of-moves panel or, with
// the target reached, spends the remaining moves through throwBonusBubble until movesLeft is 0 and
// showResult can follow. The names given to child nodes act as signals here, so renaming one
// changes the timing. Apart from that, checkBubbleCannonMag swaps out cannon colours the board no
// longer has.
void HelloWorld::checkForWinLoose(float) {
    const bool idle = matchedBubbles_Queue.empty() && rowEliminator_Queue.empty() && shootingBubbles.empty() &&
                      !gameScene->bubbleLayer->childByName("popScore") && !childByName("leveltargetsprite") &&
                      !childByName("finalspark") && !childByName("bonusbubbles") && !childByName("pikaachoo") &&
                      !childByName("simplebubble");
    if (!idle) return;
    Level& level = *gameScene->level;
    if (targetCount < level.levelTarget) {
        // Popped grid bubbles burst in the bubble layer, and the end of a
        // burst may still reach the target (an atom, the freed pivot): a last
        // shot that wins is not judged a loss while its group bursts.
        if (level.movesLeft == 0 && !isLevelOver && !gameScene->bubbleLayer->childByName("simplebubble")) {
            eng::logDebug("In  loose condition...");
            // Set before the panel appears, so the next periodic check does not add a second one.
            isLevelOver = true;
            showOutOfMoves();
        }
        return;
    }
    if (level.movesLeft == 0) {
        runAction(act::sequence({act::wait(1), act::call([this] { showResult(true); })}));
        isLevelOver = true;
    } else if (!hasTimer("kk")) {
        // movesLeft - 1 is the repeat count: one move left passes 0, and zero moves were taken by
        // the branch above, so that case cannot wrap round in the unsigned conversion. The timer's
        // name prevents a second series.
        addTimer([this](float) { throwBonusBubble(); }, 0.1f, unsigned(level.movesLeft - 1), 0, "kk");
    }
}

void HelloWorld::showOutOfMoves() {
    eng::ColorLayer* shade = eng::ColorLayer::create({0, 0, 0, 150});
    // The touch and key handlers look for this name to stop aiming and firing.
    addChild(shade, 8, "layerColor");
    eng::Sprite* panel = eng::Sprite::fromFile("Panel/out_of_bubbles.png");
    panel->setPosition(g_visibleframeRect.rightMid.x + panel->contentSize().width, g_visibleframeRect.center.y);
    shade->addChild(panel);
    // The panel starts beyond the right edge; the result follows after 0.8 + 0.5 + 1 = 2.3
    // seconds.
    panel->runAction(act::sequence({act::wait(0.8f), act::moveTo(0.5f, g_visibleframeRect.center), act::wait(1),
                                    act::call([this] { showResult(false); })}));
}

// exits.result must be installed before any level can end, since it builds the scene that replaces
// this one.
void HelloWorld::showResult(bool won) {
    assert(exits.result && "the screen that starts a level installs its exits");
    eng::Scene* result = exits.result(levelNumber, score, won, starCount);
    eng::sharedStage().replaceScene(result, {eng::TransitionKind::MoveInFromBottom, won ? 0.5f : 0.8f});
}

void HelloWorld::throwBonusBubble() {
    // Aims 300 or 400 units right of the top left corner and 100 below it.
    const eng::Vec2 target{g_visibleframeRect.topLeft.x + float(eng::randomInt(3, 4)) * 100,
                           g_visibleframeRect.topLeft.y - 100};
    const eng::Vec2 cannon = bubbleCannon->getCannonPosition();
    cannonAngle = getAngleOfTwoVectors(cannon, target);
    bubbleCannon->setCannonRotation(90 - cannonAngle);
    shootDirection = (target - cannon).normalized();

    FallingEffect* bonus = FallingEffect::createWithFrameCache(Bubble::get_Bubble_ImageName(eng::randomInt(0, 8), 0));
    if (bonus) {
        bonus->customFalEffect();
        // checkForWinLoose holds back while a child has this name, so the result waits for the
        // bonus bubbles.
        bonus->setName("bonusbubbles");
        bonus->setPosition(bubbleCannon->cannonSprite->position());
        addChild(bonus);
        bonusBubbles.push_back(bonus);
    }
    eng::Action* recoil = act::moveBy(0.1f, shootDirection * -20);
    bubbleCannon->cannonSprite->runAction(act::sequence({recoil, recoil->reversed()}));
    g_soundManager.PlaySound(sound::Shoot);

    Level& level = *gameScene->level;
    // Counted down even if no bonus sprite could be made, so the series still reaches zero and the
    // level can finish.
    level.movesLeft -= 1;
    if (movesLabel) {
        char text[16];
        std::snprintf(text, sizeof text, "%i", level.movesLeft);
        movesLabel->setString(text);
    }
}

void HelloWorld::checkBubbleCannonMag() {
    const std::vector<int> colours = gameScene->getBubbleTypeinMainbubbleMatrix();
    // With no colours there is nothing to choose from, and the random index below would have an
    // upper bound of -1.
    if (colours.empty()) return;
    for (Bubble* b : bubbleCannon->cannonMag) {
        if (std::find(colours.begin(), colours.end(), b->image_Id) != colours.end()) continue;
        // The upper bound is inclusive, hence the size minus one.
        const int c = colours[size_t(eng::randomInt(0, int(colours.size()) - 1))];
        const std::string image = Bubble::get_Bubble_ImageName(c % kind::PerCategory, b->category);
        // If no image is found the old picture stays, but the bubble still takes the new colour
        // for matching.
        if (!image.empty()) b->setSpriteFrame(image);
        b->image_Id = c;
    }
}
