/*
 * Adds points to the score, pulses the labels and ends a level whose target is met. The target
 * path starts in TargetCounter::refresh, whose label pulse ends by calling checkTargetReached;
 * that plays a spark and then drops the remaining bubbles. The spark, and a popup over the grid,
 * take a hold from runningEffects and let it go from within their own action sequence.
 */
#include "game/effects/score_popup.h"

#include <cstdio>
#include <utility>

#include "engine/action/actions.h"
#include "engine/media/animation.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/label.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_layer.h"
#include "game/effects/backdrop.h"
#include "game/effects/effect_support.h"
#include "game/effects/target_counter.h"
#include "game/platform/screen_frame.h"

namespace act = eng::actions;

namespace {

std::string formatInt(const char* format, int a) {
    char text[32];
    std::snprintf(text, sizeof text, format, a);
    return text;
}

// The grid lets go of everything still hanging in it.
void dropTheGrid(LevelLayer* level) {
    BoardGrid& board = *level->board;
    for (auto& row : board.level->bubbleMatrix)
        for (Bubble*& b : row) {
            // Bubbles already marked as popped keep their cells and are left out of the drop.
            if (!b || b->isPopped) continue;
            Bubble* bubble = b;
            if (bubble->physicsBody() && bubble->physicsBody()->name() == "firedBody") bubble->setPhysicsBody(nullptr);
            // b refers to the matrix cell itself, so the pointer is copied first and the cell is
            // empty before the bubble is handed over.
            b = nullptr;
            board.dropAsBodies(std::vector<Bubble*>{bubble});
        }
    // Trimming waits until the loops are done, since they hold references into the matrix.
    level->trimEmptyRows();
}

}  // namespace

void ScorePopup::award(LevelLayer* level, eng::Vec2 position, int points, eng::Node* host) {
    level->score += points;
    if (auto* label = dynamic_cast<eng::Label*>(level->scorePanel->childByName("scoreLable"))) {
        label->setString(formatInt("%i", level->score));
        label->runAction(act::sequence({act::scaleTo(0.01f, 1.4f), act::scaleTo(0.01f, 1.0f)}));
    }
    eng::Label* popup = eng::Label::create(formatInt("%i", points), "Panel/newFont/score.fnt", eng::TextAlign::Left);
    popup->setPosition(position);
    popup->setGlobalZOrder(5);
    host->addChild(popup);
    // Only points over the grid hold the end of a turn; those on the level
    // layer (the portals', the rotating level's pops) float on unwaited.
    RunningEffects::Hold hold;
    if (host == level->board->bubbleLayer) hold = level->runningEffects.start(RunningEffect::ScorePopup);
    // The hold travels inside the sequence and ends after 0.3 s, when the popup has risen and
    // faded.
    popup->runAction(act::sequence(
        {act::moveBy(0.2f, {0, 30}), act::fadeOut(0.1f), effects::releaseHold(std::move(hold)), act::removeSelf()}));
    level->updateProgressBar();
}

void ScorePopup::checkTargetReached(eng::Node* targetLabel) {
    // The label sits in the target panel and the panel in the level, hence two steps up.
    auto* level = dynamic_cast<LevelLayer*>(targetLabel->parent() ? targetLabel->parent()->parent() : nullptr);
    if (!level) return;
    Level& grid = *level->board->level;
    if (level->targetCount != grid.target) return;
    if (grid.type == LevelType::ClearTop) {
        for (eng::Sprite* atom : grid.atoms)
            if (atom) atom->removeFromParent();
        grid.atoms.clear();
    }
    eng::Sprite* spark = eng::Sprite::fromFrameName("newlightining0.png");
    spark->setScale(1.5f);
    spark->setPosition(level->frame.topMid.x, level->frame.topMid.y - 100);
    level->addChild(spark);
    // runningEffects.start runs while this list is being built, so the hold begins before the
    // spark plays and ends only after the grid has dropped.
    spark->runAction(act::sequence({
        act::call([level] { backdrop::add(level); }),
        act::playFrames(eng::sharedAnimations().animation("newLightining")),
        act::call([level] { backdrop::remove(level); }),
        act::call([level] { dropTheGrid(level); }),
        effects::releaseHold(level->runningEffects.start(RunningEffect::FinalSpark)),
        act::removeSelf(),
    }));
}

void TargetCounter::refresh(LevelLayer* level) {
    auto* label = dynamic_cast<eng::Label*>(level->targetPanel->childByName("targetLable"));
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, "%i/%i", level->targetCount, level->board->level->target);
    label->setString(text);
    // The check waits for the 0.06 s pulse and gets the label as its node.
    label->runAction(act::sequence({act::scaleTo(0.03f, 1.5f), act::scaleTo(0.03f, 1.0f),
                                    act::callWithNode([](eng::Node* n) { ScorePopup::checkTargetReached(n); })}));
}
