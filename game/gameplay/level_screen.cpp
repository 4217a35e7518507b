/*
 * Builds the play screen of a level and keeps it moving. init puts up walls, input, cannon,
 * portals and HUD and starts the timers; onEnter connects the physics contacts once a scene with a
 * physics world is above the layer. From then on update moves the shot and the bonus bubbles,
 * while separate timers pop queued bubbles and move falling pieces. update and moveFallingPieces
 * share removalQueue. Pausing freezes the node tree together with the physics world, and leaving
 * or restarting goes through the exits given at construction.
 */
#include "game/gameplay/level_screen.h"
#include "game/board/play_constants.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "engine/input/event_dispatcher.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/skeleton_node.h"
#include "engine/stage/stage.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/push_button.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/contact_masks.h"
#include "game/cannon/bubble_cannon.h"
#include "game/effects/bubble_pop.h"
#include "game/effects/falling_sprite.h"
#include "game/platform/body_outlines.h"
#include "game/platform/screen_frame.h"
#include "game/platform/sound_player.h"

namespace act = eng::actions;

namespace {

std::string formatInt(int value) {
    // 16 characters hold any 32-bit int: at most 11 with the sign, plus the end mark.
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    return text;
}

// A static edge on an empty node of the layer, for the shot to bounce off.
void addWall(eng::Layer* layer, eng::Vec2 a, eng::Vec2 b, uint32_t testMask) {
    eng::Node* holder = eng::Node::create();
    eng::PhysicsBody* body = eng::PhysicsBody::createStatic();
    body->addEdge(a, b, 6);
    body->setContactTestMask(testMask);
    holder->setPhysicsBody(body);
    layer->addChild(holder);
}

}  // namespace

LevelScreen::LevelScreen(const LevelSetup& setup)
    : LevelLayer(setup.number, setup.frame, *setup.sounds, setup.cannonFeed), exits_(setup.exits) {}

LevelScreen::~LevelScreen() = default;

bool LevelScreen::init() {
    addTimer([this](float) { checkLevelEnd(); }, 1.5f, eng::kRepeatForever, 0, "levelEnd");
    shootDirection = {0, 0};

    buildWalls();

    eng::SkeletonNode* bunny =
        eng::SkeletonNode::create("bunnyCannon/bunny-parts.json", "bunnyCannon/bunny-parts.atlas", 1);
    bunny->setName("bunnymother");
    bunny->setPosition(frame.designRect.origin.x + 100, 150);
    bunny->setScale(0.3f);
    bunny->setAnimation(0, "idle-1", true);
    addChild(bunny);

    touchListener = eng::TouchListener::create();
    touchListener->swallowsTouches = true;
    touchListener->onBegan = [this](const eng::Touch& t, eng::InputEvent& e) { return onTouchBegan(t, e); };
    touchListener->onMoved = [this](const eng::Touch& t, eng::InputEvent& e) { onTouchMoved(t, e); };
    touchListener->onEnded = [this](const eng::Touch& t, eng::InputEvent& e) { onTouchEnded(t, e); };
    touchListener->onCancelled = [this](const eng::Touch& t, eng::InputEvent& e) { onTouchCancelled(t, e); };
    touchListener->onHover = [this](const eng::Vec2* point) { return onHover(point); };
    eng::sharedInput().addTouchListener(touchListener.get(), this);

    eng::KeyListener* keys = eng::KeyListener::create();
    keys->onKeyPressed = [this](eng::KeyCode k, eng::InputEvent& e) { onKeyPressed(k, e); };
    keys->onKeyReleased = [this](eng::KeyCode k, eng::InputEvent& e) { onKeyReleased(k, e); };
    eng::sharedInput().addKeyListener(keys, this);

    eng::Sprite* background = eng::Sprite::fromFile("bg" + std::to_string(eng::randomInt(1, 2)) + ".jpg");
    background->setScale(frame.coverScale(background));
    addChild(background, -98);
    background->setPositionFraction({0.5f, 0.5f});

    // The cannon comes before the aim line, the HUD and the pause button, which all read it or its
    // position.
    cannon = BubbleCannon::create("cannon-new.png", "leg-new.png");
    // Four rows of 50 below the usable ones: with 10 usable rows the cannon stands 14 * 50 = 700
    // under the top.
    const float cannonY = frame.topMid.y - float(metrics.usableRows + 4) * 50;
    cannon->placeOn({frame.designRect.midX(), cannonY}, this);
    cannon->fillMagazine(this);
    aimLine.createDots(this, *cannon);
    aimLine.hide();

    startUpdates();
    buildPortals();
    callEvery([this](float) { popNextMatchedBubble(); }, 0.03f, "popQueue");
    callEvery([this](float) { moveFallingPieces(); }, 0.01f, "fallingPieces");
    buildHud();
    buildPauseButton();
    return true;
}

void LevelScreen::onEnter() {
    eng::Layer::onEnter();
    // The layer may be entered more than once, and a second listener would report each contact
    // twice. If no scene with a physics world is found, the flag stays false and the next entry
    // tries again.
    if (contactListenerAdded_) return;
    for (eng::Node* n = parent(); n; n = n->parent())
        if (auto* scene = dynamic_cast<eng::Scene*>(n); scene && eng::physicsWorldOf(scene)) {
            eng::ContactCallbacks callbacks;
            callbacks.onBegin = [this](const eng::BodyContact& c) { return onContactBegin(c); };
            // The solver never pushes bodies apart: every body acts as a sensor.
            callbacks.onPreSolve = [](const eng::BodyContact&) { return false; };
            eng::physicsWorldOf(scene)->addContactListener(this, callbacks);
            contactListenerAdded_ = true;
            break;
        }
}

void LevelScreen::buildWalls() {
    const eng::Rect& d = frame.designRect;
    // The side walls stand 6 units outside the play area and run its full height.
    addWall(this, {d.minX() - 6, d.minY()}, {d.minX() - 6, d.maxY()}, contact_mask::SideWall);
    eng::Sprite* leftSide = eng::Sprite::fromFile("rect.png");
    // Doubled in size, the picture reaches one content width to either side of its centre, so from
    // here its inner edge just meets the play area. With a width of 30 and minX at 0, the centre
    // is at -30 and the picture spans -60 to 0.
    leftSide->setPosition(d.minX() - leftSide->contentSize().width, d.midY());
    leftSide->setScale(2);
    leftSide->setFlippedX(true);
    leftSide->setOpacity(80);
    addChild(leftSide);
    // Rotating levels alone get a ceiling, 100 below the top edge.
    if (board->level->type == LevelType::Rotating)
        addWall(this, {d.minX() + 6, d.maxY() - 100}, {d.maxX() + 6, d.maxY() - 100}, contact_mask::TopWall);
    addWall(this, {d.maxX() + 6, d.minY()}, {d.maxX() + 6, d.maxY()}, contact_mask::SideWall);
    eng::Sprite* rightSide = eng::Sprite::fromFile("rect.png");
    rightSide->setPosition(d.maxX() + rightSide->contentSize().width, d.midY());
    rightSide->setScale(2);
    rightSide->setOpacity(80);
    addChild(rightSide);
}

void LevelScreen::buildPortals() {
    const ScreenFrame& f = frame;
    eng::Sprite* top = eng::Sprite::fromFrameName("baseportaltop.png");
    top->setPosition(f.center.x, f.bottomLeft.y + top->contentSize().height * 0.5f + 50);
    addChild(top, -1);

    eng::Sprite* base = eng::Sprite::fromFrameName("baseportal.png");
    base->setPosition(f.center.x, f.bottomLeft.y + base->contentSize().height * 0.5f + 50);
    addChild(base, 40, "baseportal");
    BodyOutlines outlines;
    outlines.readFile("portal.json");
    if (eng::PhysicsBody* outline = outlines.bodyFor(base, "portalbody", {0.6f, 0.8f, 5.0f})) {
        outline->setDynamic(false);
        outline->setContactTestMask(contact_mask::PortalBase);
        base->setPhysicsBody(outline);
    }

    const struct {
        float dx;
        uint32_t mask;
    } portals[] = {{-260, contact_mask::PortalFarLeft},
                   {-130, contact_mask::PortalLeft},
                   {0, contact_mask::PortalMiddle},
                   {130, contact_mask::PortalRight},
                   {260, contact_mask::PortalFarRight}};
    // Each portal is a pulsing light, a particle effect and an unseen circle 60 lower. The circles
    // are 80 wide and stand 130 apart, so the 50 units between two neighbours belong to no portal.
    for (const auto& portal : portals) {
        const eng::Vec2 at{f.center.x + portal.dx, f.bottomLeft.y + 120};
        eng::Sprite* light = eng::Sprite::fromFile("light.png");
        light->setPosition(at);
        addChild(light, 20);
        light->runAction(act::forever(act::sequence({act::fadeIn(1), act::fadeOut(1)})));
        eng::ParticleSystem* sparkle = eng::ParticleSystem::create("animations/portalparticle.plist");
        sparkle->setPosition(at);
        addChild(sparkle, 0);
        eng::Node* sensor = eng::Node::create();
        sensor->setPosition(at.x, at.y - 60);
        eng::PhysicsBody* body = eng::PhysicsBody::createStatic();
        body->addCircle(40, {}, {1.0f, 0.0f, 0.5f});
        body->setContactTestMask(portal.mask);
        sensor->setPhysicsBody(body);
        addChild(sensor, 0);
    }
    eng::Sprite* cover = eng::Sprite::fromFile("portalcover.png");
    // At 42 the cover is drawn over the base at 40 and the lights at 20; the top piece, at -1,
    // lies behind them all.
    cover->setPosition(f.center.x, f.bottomLeft.y + top->contentSize().height * 0.6f);
    addChild(cover, 42);
}

void LevelScreen::buildHud() {
    const ScreenFrame& f = frame;
    const Level& level = *board->level;
    topPanel = eng::Sprite::fromFile("newPanels/top_panel.png");
    topPanel->setPosition(f.topMid.x, f.topMid.y - 28);
    addChild(topPanel, 5, "toppanel");

    progressBarBase = eng::Sprite::fromFile("newPanels/bar_base.png");
    progressBarBase->setPosition(topPanel->position().x, topPanel->position().y - topPanel->contentSize().height / 3);
    addChild(progressBarBase, 5);
    const float baseWidth = progressBarBase->contentSize().width;
    for (int i = 1; i <= 3; ++i) {
        eng::Sprite* mark = eng::Sprite::fromFrameName("star1.png");
        // The marks stand at 30, 60 and 90 % of the base, the same shares of maxScore that
        // updateProgressBar tests. On a base 400 wide that is 120, 240 and 360. updateProgressBar
        // finds them again by name.
        mark->setPosition(baseWidth * 0.3f * float(i), 0);
        mark->setGlobalZOrder(6);
        progressBarBase->addChild(mark, 0, "star" + std::to_string(i));
    }
    progressBar = eng::ProgressBar::create("newPanels/bar_top.png");
    progressBar->setPosition(progressBarBase->position().x + 2, progressBarBase->position().y);
    progressBar->setPercent(0);
    addChild(progressBar, 5, "progressbar");

    targetPanel = eng::Sprite::fromFile("newPanels/scorepanel.png");
    targetPanel->setPosition(topPanel->position().x + 250, topPanel->position().y);
    addChild(targetPanel, 5, "targetPanel");
    const eng::Size tp = targetPanel->contentSize();
    char target[32];
    std::snprintf(target, sizeof target, " %i/%i", targetCount, level.target);
    eng::Label* targetLabel = eng::Label::create(target, "Panel/newFont/panelscore.fnt", eng::TextAlign::Left);
    targetLabel->setPosition(tp.width * 0.5f + 15, tp.height * 0.5f + 5);
    // TargetCounter::refresh looks the label up by this exact spelling, and checkTargetReached
    // expects it to be a child of a panel that is itself a child of the level.
    targetPanel->addChild(targetLabel, 5, "targetLable");
    if (level.type == LevelType::ClearTop) {
        eng::Sprite* icon = eng::Sprite::fromFrameName("symbol.png");
        icon->setPosition(50, tp.height * 0.5f);
        targetPanel->addChild(icon, 5, "targeticon");
    } else if (level.type == LevelType::FreeBunny || level.type == LevelType::Rotating) {
        eng::SkeletonNode* icon =
            eng::SkeletonNode::create("bunny-in-bubble/bubble-bunny.json", "bunny-in-bubble/bubble-bunny.atlas", 1);
        icon->setPosition(50, tp.height * 0.5f - 10);
        targetPanel->addChild(icon, 5, "targeticon");
    }

    scorePanel = eng::Sprite::fromFile("newPanels/scorepanel.png");
    scorePanel->setPosition(topPanel->position().x - 250, topPanel->position().y);
    addChild(scorePanel, 5, "scorePanel");
    const eng::Size sp = scorePanel->contentSize();
    eng::Label* scoreLabel = eng::Label::create(formatInt(score), "Panel/newFont/panelscore.fnt", eng::TextAlign::Left);
    scoreLabel->setPosition(sp.width * 0.5f, sp.height * 0.5f + 5);
    // ScorePopup::award looks for the label under this spelling; under another name the score
    // would still count but the label would not change.
    scorePanel->addChild(scoreLabel, 5, "scoreLable");

    movesLabel = eng::Label::create(formatInt(level.movesLeft), "Panel/newFont/score.fnt", eng::TextAlign::Center);
    const eng::Vec2 muzzle = cannon->position();
    movesLabel->setPosition(muzzle.x, muzzle.y - cannon->stand->contentSize().height / 3);
    addChild(movesLabel, 4, "movesLable");
}

// Right of the cannon, across from the bunny: below the touch line, so no
// aim needs the spot, and clear of the magazine, the moves and the portals.
void LevelScreen::buildPauseButton() {
    eng::PushButton* pause = eng::PushButton::create("pause.png");
    pause->setSwallowsTouches(true);
    // Half the button's width plus 20 keeps its right edge 20 inside the play area.
    pause->setPosition(frame.designRect.maxX() - pause->contentSize().width / 2 - 20, cannon->position().y - 40);
    pause->setOnClick([this](eng::PushButton*) { openPauseMenu(); });
    // The level keeps its keys; the pause key stands for this button.
    pause->setKeyReachable(false);
    addChild(pause, 45, "pauseButton");
}

void LevelScreen::openPauseMenu() {
    // A won level is seconds from its result page: its menu's leave would
    // throw the win away.
    if (isPaused() || won_ || !exits_.pause) return;
    exits_.pause(this);
}

void LevelScreen::setPaused(bool paused) {
    // Keys let go while the menu is open never reach the level.
    aimLeftHeld_ = aimRightHeld_ = 0;
    // The world is paused apart from the node tree, and that step is skipped if the layer has
    // none.
    eng::PhysicsWorld* world = eng::physicsWorldOf(this);
    if (paused) {
        freeze_.freeze(this);
    } else {
        freeze_.thaw(this);
    }
    if (world) world->setPaused(paused);
}

void LevelScreen::leave() {
    assert(exits_.back && "the screen that starts a level installs its exits");
    eng::sharedStage().replaceScene(exits_.back());
}

void LevelScreen::restart() {
    if (exits_.restart) exits_.restart();
}

void LevelScreen::update(float seconds) {
    turnAimByKeys(seconds);
    for (size_t i = 0; i < bonusBubbles.size();) {
        FallingSprite* bonus = bonusBubbles[i];
        bonus->step();
        // A bonus bubble bursts where it is once its motion count passes 100. The index moves on
        // only if nothing was erased, as the next element has slid into the freed place.
        if (bonus->motionCount > 100) {
            BubblePop::burstBonus(bonus);
            bonus->removeFromParent();
            bonusBubbles.erase(bonusBubbles.begin() + long(i));
        } else {
            ++i;
        }
    }
    // At most one node leaves per call. moveFallingPieces takes from the same queue on its own
    // timer, so the queue may empty faster than one node per frame.
    if (!removalQueue.empty()) {
        removalQueue.front()->removeFromParent();
        removalQueue.pop_front();
    }
    if (!shotsInFlight.empty()) {
        // Only the front shot is moved. A landing shot clears the list in snapIntoGrid; one that
        // drops below y 0 does not get there, so the list is cleared here.
        Bubble* s = shotsInFlight.front();
        if (s->position().y < 0) {
            s->removeFromParent(true);
            shotsInFlight.clear();
        } else {
            // The step is a fixed time, not the frame's seconds, so a long frame moves the shot no
            // further than a short one.
            s->setPosition(s->position() + shootDirection * (float(s->speed) * kShotStepSeconds));
        }
    }
}

void LevelScreen::moveFallingPieces() {
    for (size_t i = 0; i < fallingPieces.size();) {
        FallingSprite* piece = fallingPieces[i];
        piece->step();
        piece->setRotation(piece->fallAngle);
        if (piece->position().y < 0) {
            // The piece leaves its parent while the pointer is still valid, and its entry goes
            // right after, so that no later pass steps a removed piece.
            piece->removeFromParent();
            fallingPieces.erase(fallingPieces.begin() + long(i));
        } else {
            ++i;
        }
    }
    if (!removalQueue.empty()) {
        removalQueue.front()->removeFromParent();
        removalQueue.pop_front();
    }
}

std::vector<int> LevelScreen::cannonMagazineColours() const {
    std::vector<int> colours;
    // The list stays empty until init has made the cannon.
    if (cannon)
        for (const Bubble* b : cannon->magazine) colours.push_back(b->kind);
    return colours;
}

void LevelScreen::updateProgressBar() {
    const int maxScore = board->level->maxScore;
    // A level with no maximum score keeps the bar at 0 instead of dividing by zero, and the test
    // below gives it no stars.
    progressBar->setPercent(maxScore > 0 ? float(double(score) / double(maxScore) * 100) : 0);
    // Thresholds in whole numbers, so that a score of exactly 30 % is not above 30 %.
    auto above = [&](int percent) { return maxScore > 0 && int64_t(score) * 100 > int64_t(maxScore) * percent; };
    // With a maximum of 1000, a score of 300 compares 30000 with 30000 and fails, while 301 gives
    // 30100 and passes. The 64-bit products keep large scores from overflowing.
    int star = 0;
    // One star at most per call, and in order: starCount must stand at the star before. A leap
    // from 0 to 95 % earns the first star now, and the next two calls earn the others.
    if (above(30) && starCount == 0)
        star = 1;
    else if (above(60) && starCount == 1)
        star = 2;
    else if (above(90) && starCount == 2)
        star = 3;
    if (star == 0) return;
    starCount = star;
    const std::string name = "star" + std::to_string(star);
    eng::Node* mark = progressBarBase->childByName(name);
    const eng::Vec2 at = mark ? mark->position() : eng::Vec2{};
    if (mark) mark->removeFromParent();
    eng::Sprite* full = eng::Sprite::fromFrameName("star.png");
    full->setPosition(at);
    full->setGlobalZOrder(6);
    // The full star takes the place of the empty mark under a name of its own, so that a later
    // lookup of star1 cannot find it.
    progressBarBase->addChild(full, 0, name + "full");
    sounds.play(Sound::StarEarned);
}

void LevelScreen::onKeyReleased(eng::KeyCode key, eng::InputEvent& event) {
    // Kept from going below 0 because setPaused clears the counts: a key still down at that moment
    // is let go later with nothing left to subtract.
    if (key == eng::KeyCode::AimLeft) aimLeftHeld_ = std::max(0, aimLeftHeld_ - 1);
    if (key == eng::KeyCode::AimRight) aimRightHeld_ = std::max(0, aimRightHeld_ - 1);
    // The back key never leaves at once: the pause menu asks first, in every
    // state of the level (out of moves, bubbles falling, the rows scrolling).
    if (key != eng::KeyCode::Pause && key != eng::KeyCode::Back) return;
    event.stopPropagation();
    openPauseMenu();
}
