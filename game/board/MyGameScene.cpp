/*
 * Builds the level model, fits the grid to the visible frame and turns the cell codes in
 * level->bubbleMatrix into sprites on bubbleLayer. The constructor creates the level and the
 * metrics; add_Images_For_Bubbles then covers cells under big bubbles, places and decorates what
 * is left and adds the top-row atoms. Later the colour census reads the same matrix to decide
 * which codes new bubbles may have, and loose bubbles get a physics body here. Grid sizes and
 * offsets live in statics of Bubble and LevelReadFromJson, so they are shared by whatever level is
 * current.
 */
#include "game/board/MyGameScene.h"

#include <algorithm>
#include <random>

#include "engine/action/actions.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/media/animation.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/skeleton_node.h"
#include "engine/stage/stage.h"
#include "game/board/Bubble.h"
#include "game/board/ContactMasks.h"
#include "game/board/LevelLayer.h"
#include "game/board/LevelReadFromJson.h"
#include "game/platform/AppVisibleGameFrame.h"
#include "game/platform/HostBridge.h"

namespace act = eng::actions;

namespace {

// Clockwise degrees per second of a falling bubble's spin.
constexpr float kFallSpin = 171.9f;

eng::Sprite* childSprite(const char* frame, eng::Vec2 at) {
    eng::Sprite* s = eng::Sprite::fromFrameName(frame);
    s->setPosition(at);
    return s;
}

}  // namespace

MyGameScene::MyGameScene(LevelLayer* parent, int levelNumber, Level::GAMETYPE type) : parent_(parent) {
    physicsBubbleCounter = 0;
    bubbleLayer = eng::Layer::create();
    bubbleLayer->setName("bubbleLayer");
    parent->addChild(bubbleLayer, 0, 10);
    level = std::make_unique<Level>(levelNumber, type);
    // Needs total_column from the level file, so the file must have been read by this point.
    setGrid_Dimensions();
    hostBridge().loadRewardedVideoAd();
}

MyGameScene::~MyGameScene() = default;

// Works in cells 57 wide and rows 50 high. A height of 960 gives int(19.2) = 19 screen rows, of
// which ROW_GAP + 2 are kept free of the grid.
void MyGameScene::setGrid_Dimensions() {
    const float h = g_visibleframeRect.visibleSize.height;
    const float cx = g_visibleframeRect.center.x;
    const int n = LevelReadFromJson::total_column - Bubble::column_offset;
    Bubble::Total_ScreenRows = int(h / 50);
    Bubble::usable_ScreenRows = Bubble::Total_ScreenRows - Bubble::ROW_GAP - 2;
    // The division is on integers, so an odd width loses half a unit: n = 11 gives 627 / 2 = 313.
    // With the centre at x = 320 the origin is 320 - 313 - 14.25 = -7.25.
    Bubble::BubbleGrid_OriginX = cx - float((n * 57) / 2) - 14.25f;
    g_visibleframeRect.setDesignRect({float(n - Bubble::column_rightoffset) * 57 + 28, h});
}

// Gives the first row that counts as on screen: 30 rows with 12 usable make the offset 18. Call it
// after setGrid_Dimensions, which sets usable_ScreenRows. A level that fits leaves rowOffset at
// the value it already had.
void MyGameScene::set_Rowoffset() {
    if (LevelReadFromJson::total_row > Bubble::usable_ScreenRows)
        Bubble::rowOffset = LevelReadFromJson::total_row - Bubble::usable_ScreenRows;
}

// The cell holds the column in x and the row in y and must lie inside the matrix, since it is used
// as an index unchecked. An empty cell leaves the anchor as it was.
void MyGameScene::setLayer_AnchorPoint(eng::Vec2 cell) {
    const Bubble* b = level->bubbleMatrix[size_t(cell.y)][size_t(cell.x)];
    if (!b) return;
    const eng::Size win = eng::sharedStage().visibleSize();
    // An anchor is a fraction, here of the visible stage: a bubble at x = 320 on a stage 640 wide
    // gives 0.5.
    bubbleLayer->setAnchor({b->position().x / win.width, b->position().y / win.height});
}

// Adds children and endless actions, so it should run once per bubble. The bubble's own frame must
// be set first, because the spark is centred by its content size.
void MyGameScene::decorate(Bubble* b) {
    switch (b->image_Id) {
        case kind::Absorber: {
            eng::Sprite* child = childSprite("gabrizchild1.png", {28, 28});
            // Two degrees every 0.01 seconds, repeated forever, make a steady 200 degrees a
            // second.
            child->runAction(act::forever(act::rotateBy(0.01f, 2)));
            b->addChild(child, 0, "gabrizchild1.png");
            child->setTag(kind::AbsorberChildTag);
            b->addChild(childSprite("emptybubble.png", {28, 28}));
            break;
        }
        case kind::RowEliminator: {
            eng::Sprite* spark = eng::Sprite::fromFrameName("elec0.png");
            spark->setScale(1.3f);
            spark->setPosition({b->contentSize().width / 2, b->contentSize().height / 2});
            b->addChild(spark, 1);
            spark->runAction(act::forever(act::playFrames(eng::sharedAnimations().animation("electriccloth"))));
            break;
        }
        case kind::Lazy: b->simpleToZombiebubble(); break;
        case kind::Bomb:
            b->runAction(act::forever(act::playFrames(eng::sharedAnimations().animation("bomb"))));
            eng::logDebug("Bomb animation is done");
            break;
        case kind::Hidden: {
            const float u = eng::randomUnit();
            const int k = eng::randomInt(5, 20);
            eng::Sprite* swirl = childSprite("back.png", {28, 28});
            // Each hidden bubble draws its own speed, so they do not turn in step. With u = 0.5
            // and k = 12 the swirl turns 12 degrees in 0.6 seconds, which is 20 degrees a second.
            swirl->runAction(act::forever(act::rotateBy(0.2f + 0.8f * u, float(k))));
            b->addChild(swirl, b->localZOrder() - 1);
            break;
        }
        case kind::Base:
            // The picture covers the cells to its right, as in an odd row;
            // in an even row they lie to its left.
            if ((b->row & 1) == 0) b->setFlippedX(true);
            break;
        case kind::BunnyCage: {
            eng::SkeletonNode* bunny =
                eng::SkeletonNode::create("bunny-in-bubble/bubble-bunny.json", "bunny-in-bubble/bubble-bunny.atlas", 1);
            bunny->setName("pikaachoo");
            bunny->setAnimation(0, "trapped", true);
            bunny->setPosition(28, 18);
            eng::Sprite* glass = childSprite("emptybubble.png", {28, 28});
            glass->setName("emptyBubble");
            b->addChild(bunny);
            bunny->setScale(0.8f);
            b->addChild(glass);
            break;
        }
        default: break;
    }
}

void MyGameScene::add_Images_For_Bubbles() {
    // Must come before the loop: it creates bubbles in empty covered cells, which the loop then
    // places and adds to the layer, and it marks the others as covered, so that they get no
    // picture under the big one.
    editNeighboursofBigCageBubble();
    for (int r = 0; r < LevelReadFromJson::total_row; ++r) {
        for (int c = 0; c < LevelReadFromJson::total_column; ++c) {
            Bubble* b = level->bubbleMatrix[size_t(r)][size_t(c)];
            if (!b) continue;
            b->set_BubblePosition();
            if (b->category != category::Covered) {
                // Kinds without an image (a code outside the table) draw nothing.
                const std::string image = Bubble::get_Bubble_ImageName(b->image_Id % kind::PerCategory, b->category);
                if (!image.empty() && b->image_Id >= 0) {
                    b->setSpriteFrame(image);
                    decorate(b);
                }
            }
            bubbleLayer->addChild(b);
        }
    }
    // With reapers the target counts freed reapers only: clear top cells are
    // no atoms then, or a level could be won before its first shot.
    if (level->gameType != Level::CLEAR_TOP || !level->reaperCellPositions.empty()) return;
    // One entry is pushed per column, so atomSprites can be indexed by column. With 11 columns and
    // 8 of them filled in row 0, three atoms appear and targetCount rises by 3. A level without
    // rows gets an atom in every column, as the row count is tested before row 0 is touched.
    for (int c = 0; c < LevelReadFromJson::total_column; ++c) {
        if (LevelReadFromJson::total_row > 0 && level->bubbleMatrix[0][size_t(c)]) {
            level->atomSprites.push_back(nullptr);
            continue;
        }
        eng::Sprite* atom = eng::Sprite::fromFrameName("atomic0.png");
        atom->setScale(0.6f);
        atom->setPosition(Bubble::calculate_Spritepos({float(c), 0}));
        bubbleLayer->addChild(atom);
        atom->runAction(act::forever(act::playFrames(eng::sharedAnimations().animation("atomic"))));
        level->atomSprites.push_back(atom);
        parent_->targetCount += 1;
    }
}

// Walks from the last row up to rowOffset, so rows scrolled off the top do not count, and lists
// each colour once in the order it is met. Popped bubbles still in the matrix are skipped.
std::vector<int> MyGameScene::getBubbleTypeinMainbubbleMatrix() {
    std::vector<int> colours;
    for (int r = LevelReadFromJson::total_row - 1; r >= Bubble::rowOffset && r >= 0; --r) {
        for (int c = 0; c < LevelReadFromJson::total_column; ++c) {
            const Bubble* b = level->bubbleMatrix[size_t(r)][size_t(c)];
            if (!b || b->isPopped) continue;
            int colour = b->image_Id;
            if (colour >= kind::ColourCount) {
                // Codes from ColourCount up to Spelled are specials without a colour. From Spelled
                // on, taking off the category's base leaves the colour: PerCategory * category + 1
                // gives 1.
                if (colour < kind::Spelled) continue;
                colour = colour - kind::PerCategory * b->category;
            }
            if (colour < 0 || colour >= kind::ColourCount) continue;  // a strange code: no colour of its own
            if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
        }
    }
    // This can still leave the list empty, before the cannon is made; callers that index into the
    // result use colourChoices instead.
    if (colours.empty()) colours = parent_->cannonMagazineColours();
    return colours;
}

std::vector<int> MyGameScene::colourChoices() {
    std::vector<int> colours = getBubbleTypeinMainbubbleMatrix();
    if (colours.empty())
        for (int c = 0; c < kind::ColourCount; ++c) colours.push_back(c);
    return colours;
}

// Takes the list by value because it shuffles it. An empty list stands for every colour, so
// codes.front() below exists whatever the census found.
Bubble* MyGameScene::createSimpleBubble(std::vector<int> codes) {
    if (codes.empty())
        for (int c = 0; c < kind::ColourCount; ++c) codes.push_back(c);
    const auto now = uint32_t(uint64_t(eng::GameClock::nowNanoseconds()) & 0xffffffffu);
    // The generator works modulo 2147483647 and needs a state other than 0. The remainder brings
    // the 32 clock bits into its range, and a remainder of 0 becomes 1.
    const uint32_t seed = now % 2147483647u;
    std::minstd_rand local(seed == 0 ? 1 : seed);
    // Swaps each place with a random one at or after it. Just the front code is used, so every
    // entry has the same chance, and a code listed twice has double weight.
    for (size_t i = 0; i + 1 < codes.size(); ++i) {
        const size_t j = i + eng::uniformBelow(local, uint32_t(codes.size() - i));
        std::swap(codes[i], codes[j]);
    }
    Bubble* b = Bubble::create();
    b->init_Bubble(-1, -1, codes.front());
    const std::string image = Bubble::get_Bubble_ImageName(b->image_Id % kind::PerCategory, b->category);
    if (!image.empty()) b->setSpriteFrame(image);
    return b;
}

// Both overloads come through here, so physicsBubbleCounter rises by one for each call. The bubble
// must not be null.
void MyGameScene::makeFalling(Bubble* b, const char* bodyName) {
    ++physicsBubbleCounter;
    eng::logDebug("Physics bubble Counter incremented..%d", physicsBubbleCounter);
    eng::PhysicsBody* body = eng::PhysicsBody::createDynamic();
    // A bubble whose image is missing still needs a body to fall with.
    body->addCircle(std::max(1.0f, b->contentSize().width / 2), {}, {0.1f, 1.0f, 5.0f});
    b->setPhysicsBody(body);
    body->setContactTestMask(contact_mask::FallingBubble);
    body->setName(bodyName);
    const float dx = float(eng::randomInt(5, 10));
    const float dy = float(eng::randomInt(20, 30));
    const float side = b->position().x > g_visibleframeRect.center.x ? -1.0f : 1.0f;
    // Pushes the bubble up and toward the middle of the screen. Right of the centre, dx = 6 and dy
    // = 25 give an impulse of (-9000, 37500).
    body->applyImpulse({side * dx * 1500, dy * 1500});
    body->setAngularVelocity(kFallSpin);
}

void MyGameScene::convert_ToPhysicsBubbles(const std::vector<Bubble*>& bubbles) {
    eng::logDebug("TempFloating bubble list size in convert to physics--%d", int(bubbles.size()));
    for (Bubble* b : bubbles) {
        makeFalling(b, "physicsBubble");
        eng::logDebug("..is floating ....%d", int(b->isPopped));
        b->setName("fallingbubble");
    }
}

// Here the body carries the name "fallingbubble" and the node keeps its own; the list version
// names the body "physicsBubble" and the node "fallingbubble".
void MyGameScene::convert_ToPhysicsBubbles(Bubble* bubble) { makeFalling(bubble, "fallingbubble"); }
