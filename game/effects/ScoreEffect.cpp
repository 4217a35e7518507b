/*
 * Adds earned points to the level's score and runs the finale once the target is met. createEffect
 * updates the score, its label, a popup and the progress bar in one go. LevelTargetCountEffect
 * rewrites the target label and pulses it, and the end of that pulse calls
 * ScoreEffect::onEffectEnd, which compares the count with the target and, on a match, plays the
 * lightning and then drops the grid. The labels are found by the child names the HUD gave them.
 */
#include "game/effects/ScoreEffect.h"

#include <cstdio>

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/label.h"
#include "game/board/Bubble.h"
#include "game/board/LevelLayer.h"
#include "game/board/MyGameScene.h"
#include "game/effects/Backdrop.h"
#include "game/effects/LevelTargetCountEffect.h"
#include "game/platform/AppVisibleGameFrame.h"

namespace act = eng::actions;

namespace {

// The format must take exactly one int; text beyond 31 characters is cut off.
std::string formatInt(const char* format, int a) {
    char text[32];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

// The grid lets go of everything still hanging in it.
void dropTheGrid(LevelLayer* hw) {
    MyGameScene& grid = *hw->gameScene;
    for (auto& row : grid.level->bubbleMatrix)
        for (Bubble*& b : row) {
            // Popped bubbles keep their cells here and are not dropped.
            if (!b || b->isPopped) continue;
            Bubble* bubble = b;
            // A bubble still carrying the body of a fired shot loses it before being converted.
            if (bubble->physicsBody() && bubble->physicsBody()->name() == "firedBody") bubble->setPhysicsBody(nullptr);
            // b is a reference into the matrix, so this empties the cell; the pointer was copied
            // first for the conversion.
            b = nullptr;
            grid.convert_ToPhysicsBubbles(std::vector<Bubble*>{bubble});
        }
    hw->remove_EmptyRows();
}

}  // namespace

void ScoreEffect::createEffect(LevelLayer* hw, eng::Vec2 position, int points, eng::Node* host) {
    hw->score += points;
    if (auto* label = dynamic_cast<eng::Label*>(hw->scorePanel->childByName("scoreLable"))) {
        label->setString(formatInt("%i", hw->score));
        label->runAction(act::sequence({act::scaleTo(0.01f, 1.4f), act::scaleTo(0.01f, 1.0f)}));
    }
    eng::Label* popup = eng::Label::create(formatInt("%i", points), "Panel/newFont/score.fnt", eng::TextAlign::Left);
    popup->setName("popScore");
    popup->setPosition(position);
    popup->setGlobalZOrder(5);
    host->addChild(popup);
    popup->runAction(act::sequence({act::moveBy(0.2f, {0, 30}), act::fadeOut(0.1f), act::removeSelf()}));
    // Comes after the score was raised, since the bar and stars are worked out from it.
    hw->updateProgressBar(0);
}

void ScoreEffect::onEffectEnd(eng::Node* targetLabel) {
    // The label sits in the target panel and the panel in the layer, hence two steps up; any other
    // nesting ends the effect here.
    auto* hw = dynamic_cast<LevelLayer*>(targetLabel->parent() ? targetLabel->parent()->parent() : nullptr);
    if (!hw) return;
    Level& level = *hw->gameScene->level;
    // The count is read when the pulse ends, not when it began. With a target of 5, a pulse ending
    // at 4 stops here.
    if (hw->targetCount != level.levelTarget) return;
    if (level.gameType == Level::CLEAR_TOP) {
        for (eng::Sprite* atom : level.atomSprites)
            if (atom) atom->removeFromParent();
        level.atomSprites.clear();
    }
    eng::Sprite* spark = eng::Sprite::fromFrameName("newlightining0.png");
    spark->setName("finalspark");
    spark->setScale(1.5f);
    spark->setPosition(g_visibleframeRect.topMid.x, g_visibleframeRect.topMid.y - 100);
    hw->addChild(spark);
    // The order matters: the bubbles drop only after the lightning has played and the backdrop is
    // gone.
    spark->runAction(act::sequence({
        act::call([hw] { backdrop::add(hw); }),
        act::playFrames(eng::sharedAnimations().animation("newLightining")),
        act::call([hw] { backdrop::remove(hw); }),
        act::call([hw] { dropTheGrid(hw); }),
        act::removeSelf(),
    }));
}

void LevelTargetCountEffect::createEffect(LevelLayer* hw) {
    auto* label = dynamic_cast<eng::Label*>(hw->targetPanel->childByName("targetLable"));
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, "%i/%i", hw->targetCount, hw->gameScene->level->levelTarget);
    label->setString(text);
    label->runAction(act::sequence({act::scaleTo(0.03f, 1.5f), act::scaleTo(0.03f, 1.0f),
                                    act::callWithNode([](eng::Node* n) { ScoreEffect::onEffectEnd(n); })}));
}
