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
void dropTheGrid(LevelLayer* hw) {
    BoardGrid& grid = *hw->board;
    for (auto& row : grid.level->bubbleMatrix)
        for (Bubble*& b : row) {
            if (!b || b->isPopped) continue;
            Bubble* bubble = b;
            if (bubble->physicsBody() && bubble->physicsBody()->name() == "firedBody") bubble->setPhysicsBody(nullptr);
            b = nullptr;
            grid.dropAsBodies(std::vector<Bubble*>{bubble});
        }
    hw->trimEmptyRows();
}

}  // namespace

void ScorePopup::award(LevelLayer* hw, eng::Vec2 position, int points, eng::Node* host) {
    hw->score += points;
    if (auto* label = dynamic_cast<eng::Label*>(hw->scorePanel->childByName("scoreLable"))) {
        label->setString(formatInt("%i", hw->score));
        label->runAction(act::sequence({act::scaleTo(0.01f, 1.4f), act::scaleTo(0.01f, 1.0f)}));
    }
    eng::Label* popup = eng::Label::create(formatInt("%i", points), "Panel/newFont/score.fnt", eng::TextAlign::Left);
    popup->setPosition(position);
    popup->setGlobalZOrder(5);
    host->addChild(popup);
    // Only points over the grid hold the end of a turn; those on the level
    // layer (the portals', the rotating level's pops) float on unwaited.
    RunningEffects::Hold hold;
    if (host == hw->board->bubbleLayer) hold = hw->runningEffects.start(RunningEffect::ScorePopup);
    popup->runAction(act::sequence(
        {act::moveBy(0.2f, {0, 30}), act::fadeOut(0.1f), effects::releaseHold(std::move(hold)), act::removeSelf()}));
    hw->updateProgressBar();
}

void ScorePopup::checkTargetReached(eng::Node* targetLabel) {
    auto* hw = dynamic_cast<LevelLayer*>(targetLabel->parent() ? targetLabel->parent()->parent() : nullptr);
    if (!hw) return;
    Level& level = *hw->board->level;
    if (hw->targetCount != level.target) return;
    if (level.type == LevelType::ClearTop) {
        for (eng::Sprite* atom : level.atoms)
            if (atom) atom->removeFromParent();
        level.atoms.clear();
    }
    eng::Sprite* spark = eng::Sprite::fromFrameName("newlightining0.png");
    spark->setScale(1.5f);
    spark->setPosition(hw->frame.topMid.x, hw->frame.topMid.y - 100);
    hw->addChild(spark);
    spark->runAction(act::sequence({
        act::call([hw] { backdrop::add(hw); }),
        act::playFrames(eng::sharedAnimations().animation("newLightining")),
        act::call([hw] { backdrop::remove(hw); }),
        act::call([hw] { dropTheGrid(hw); }),
        effects::releaseHold(hw->runningEffects.start(RunningEffect::FinalSpark)),
        act::removeSelf(),
    }));
}

void TargetCounter::refresh(LevelLayer* hw) {
    auto* label = dynamic_cast<eng::Label*>(hw->targetPanel->childByName("targetLable"));
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, "%i/%i", hw->targetCount, hw->board->level->target);
    label->setString(text);
    label->runAction(act::sequence({act::scaleTo(0.03f, 1.5f), act::scaleTo(0.03f, 1.0f),
                                    act::callWithNode([](eng::Node* n) { ScorePopup::checkTargetReached(n); })}));
}
