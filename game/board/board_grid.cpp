/*
 * Fits a level's hexagonal grid to the screen, puts its bubbles on a layer, takes the census of
 * colours, makes cannon bubbles and turns bubbles into physics bodies. The constructor creates the
 * layer and the level and computes the metrics. showBubbles is a separate, later step that places
 * the nodes from those metrics, so changes to them must come before it. The level, the layer and
 * the parent's metrics are shared state, and random recolouring draws from the census taken here.
 */
#include "game/board/board_grid.h"

#include <algorithm>
#include <random>

#include "engine/action/actions.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/media/animation.h"
#include "engine/physics/physics_body.h"
#include "engine/scene/skeleton_node.h"
#include "engine/stage/stage.h"
#include "game/board/bubble.h"
#include "game/board/contact_masks.h"
#include "game/board/level_file.h"
#include "game/board/level_layer.h"
#include "game/platform/host_bridge.h"
#include "game/platform/screen_frame.h"

namespace act = eng::actions;

namespace {

// Clockwise degrees per second of a falling bubble's spin.
constexpr float kFallSpin = 171.9f;

}  // namespace

BoardGrid::BoardGrid(LevelLayer* parent, const LevelFile& file) : parent_(parent) {
    fallingBodyCount = 0;
    bubbleLayer = eng::Layer::create();
    bubbleLayer->setName("bubbleLayer");
    parent->addChild(bubbleLayer, 0, 10);
    // fitToScreen reads level->columns, so the level must exist before that call.
    level = std::make_unique<Level>(file);
    fitToScreen();
    hostBridge().loadRewardedVideoAd();
}

BoardGrid::~BoardGrid() = default;

void BoardGrid::fitToScreen() {
    GridMetrics& m = parent_->metrics;
    ScreenFrame& frame = parent_->frame;
    const float h = frame.visibleSize.height;
    const int n = level->columns - m.columnOffset;
    m.screenHeight = h;
    m.screenBottom = frame.visibleOrigin.y;
    m.screenRows = int(h / kRowHeight);
    // A height of 1280 holds 1280 / 50 = 25 rows; with a rowGap of 8 the grid may fill 25 - 8 - 2
    // = 15.
    m.usableRows = m.screenRows - m.rowGap - 2;
    // Odd rows reach half a cell further right, so the extra quarter cell to the left centres the
    // whole grid. With 11 columns and a centre at 360 this gives 360 - 313 - 14.25 = 32.75, as 627
    // / 2 is cut to 313.
    m.originX = frame.center.x - float((n * kCellWidth) / 2) - float(kCellWidth) / 4;
    frame.setDesignRect({float(n - m.rightColumnOffset) * kCellWidth + kCellWidth / 2, h});
}

void BoardGrid::scrollToLowestRows() {
    GridMetrics& m = parent_->metrics;
    // 20 rows with 15 usable give an offset of 5; a grid that fits leaves rowOffset as it was.
    if (level->rows() > m.usableRows) m.rowOffset = level->rows() - m.usableRows;
}

void BoardGrid::pivotAbout(Cell cell) {
    const Bubble* b = level->at(cell);
    if (!b) return;
    const eng::Size win = eng::sharedStage().visibleSize();
    // The anchor is a fraction of the visible size: x 180 on a width of 720 gives 0.25.
    bubbleLayer->setAnchor({b->position().x / win.width, b->position().y / win.height});
}

void BoardGrid::showBubbles() {
    // Must run before the loop, because it fills empty slots with placeholders that also need a
    // position and a place on the layer.
    coverBigBubbleCells();
    for (int r = 0; r < level->rows(); ++r) {
        for (int c = 0; c < level->columns; ++c) {
            Bubble* b = level->bubbleMatrix[size_t(r)][size_t(c)];
            if (!b) continue;
            b->moveToCell(parent_->metrics);
            if (b->category != category::Covered) {
                // Kinds without an image (a code outside the table) draw nothing.
                const std::string image = Bubble::frameName(b->kind % kind::kPerCategory, b->category);
                if (!image.empty() && b->kind >= 0) {
                    b->setSpriteFrame(image);
                    parent_->dressBubble(*b);
                }
            }
            bubbleLayer->addChild(b);
        }
    }
    // With reapers the target counts freed reapers only: clear top cells are
    // no atoms then, or a level could be won before its first shot.
    if (level->type != LevelType::ClearTop || !level->reaperCells.empty()) return;
    for (int c = 0; c < level->columns; ++c) {
        if (level->rows() > 0 && level->bubbleMatrix[0][size_t(c)]) {
            // The null keeps an atom's index equal to its column.
            level->atoms.push_back(nullptr);
            continue;
        }
        eng::Sprite* atom = eng::Sprite::fromFrameName("atomic0.png");
        atom->setScale(0.6f);
        atom->setPosition(parent_->metrics.cellCentre({0, c}));
        bubbleLayer->addChild(atom);
        atom->runAction(act::forever(act::playFrames(eng::sharedAnimations().animation("atomic"))));
        level->atoms.push_back(atom);
        parent_->targetCount += 1;
    }
}

std::vector<int> BoardGrid::coloursOnBoard() {
    std::vector<int> colours;
    for (int r = level->rows() - 1; r >= parent_->metrics.rowOffset && r >= 0; --r) {
        for (int c = 0; c < level->columns; ++c) {
            const Bubble* b = level->bubbleMatrix[size_t(r)][size_t(c)];
            if (!b || b->isPopped) continue;
            int colour = b->kind;
            // Codes 9 to 39 have no colour. From 40 on the category's tens come off: 43 in
            // category 4 gives 3, 52 in category 5 gives 2, and a covered 60 gives 0.
            if (colour >= kind::kColourCount) {
                if (colour < kind::Spelled) continue;
                colour = colour - kind::kPerCategory * b->category;
            }
            if (colour < 0 || colour >= kind::kColourCount) continue;  // a strange code: no colour of its own
            if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
        }
    }
    if (colours.empty()) colours = parent_->cannonMagazineColours();
    return colours;
}

std::vector<int> BoardGrid::colourChoices() {
    std::vector<int> colours = coloursOnBoard();
    // Callers index with randomInt(0, size - 1), which an empty list would turn into an upper
    // bound of -1.
    if (colours.empty())
        for (int c = 0; c < kind::kColourCount; ++c) colours.push_back(c);
    return colours;
}

Bubble* BoardGrid::newColourBubble(std::vector<int> codes) {
    if (codes.empty())
        for (int c = 0; c < kind::kColourCount; ++c) codes.push_back(c);
    const auto now = uint32_t(uint64_t(eng::GameClock::nowNanoseconds()) & 0xffffffffu);
    const uint32_t seed = now % 2147483647u;
    // A state of 0 would repeat itself for good in this multiplicative generator, so 1 replaces
    // it.
    std::minstd_rand local(seed == 0 ? 1 : seed);
    // Shuffles the by-value copy, so the caller's list keeps its order. The first swap already
    // settles front(), the one entry used; a code listed twice is twice as likely.
    for (size_t i = 0; i + 1 < codes.size(); ++i) {
        const size_t j = i + eng::uniformBelow(local, uint32_t(codes.size() - i));
        std::swap(codes[i], codes[j]);
    }
    Bubble* b = Bubble::create();
    b->setCellAndKind(-1, -1, codes.front());
    const std::string image = Bubble::frameName(b->kind % kind::kPerCategory, b->category);
    if (!image.empty()) b->setSpriteFrame(image);
    return b;
}

// Leaves the level's matrix alone: a bubble that still has a cell there stays in it until the
// caller clears it.
void BoardGrid::makeFalling(Bubble* b, const char* bodyName) {
    ++fallingBodyCount;
    b->isFalling = true;
    eng::PhysicsBody* body = eng::PhysicsBody::createDynamic();
    // A bubble whose image is missing still needs a body to fall with.
    body->addCircle(std::max(1.0f, b->contentSize().width / 2), {}, {0.1f, 1.0f, 5.0f});
    b->setPhysicsBody(body);
    body->setContactTestMask(contact_mask::FallingBubble);
    body->setName(bodyName);
    const float dx = float(eng::randomInt(5, 10));
    const float dy = float(eng::randomInt(20, 30));
    // Bubbles right of the centre are pushed left and the others right, so they fly up and inward
    // before they drop.
    const float side = b->position().x > parent_->frame.center.x ? -1.0f : 1.0f;
    body->applyImpulse({side * dx * 1500, dy * 1500});
    body->setAngularVelocity(kFallSpin);
}

void BoardGrid::dropAsBodies(const std::vector<Bubble*>& bubbles) {
    for (Bubble* b : bubbles) makeFalling(b, "physicsBubble");
}

void BoardGrid::dropAsBodies(Bubble* bubble) { makeFalling(bubble, "fallingbubble"); }
