// The aim line, the cannon at the end of its moves and the bonus throws of a
// won level, played through scripted touches. The expected dot positions and
// scores are worked out by hand from the layout of the 768 x 1365 screen:
//   cannon at (384, 315); touch line y = 350; play area x 56.5 .. 711.5, so
//   the aim line mirrors at x = 84.5 (left) and x = 683.5 (right);
//   cell centres: even rows x = 85.25 + 57 c, odd rows x = 113.75 + 57 c,
//   y = 1240 - 50 r; the waiting bubble sits at (256.5, 250).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/level_probe.h"
#include "engine/media/sprite_frame.h"
#include "engine/stage/stage.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/bubble_kind.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/screens/result_page.h"
#include "tests/game/gameplay/level_scenario.h"

namespace {

const std::vector<int> kTopRow(11, 3);
constexpr eng::Vec2 kCannon{384, 315};

size_t visibleDots(const LevelScreen& levelScreen) {
    size_t n = 0;
    for (const eng::Sprite* dot : levelScreen.aimLine.dots)
        if (dot->opacity() > 0) ++n;
    return n;
}

// Visible dots form one unbroken run from the cannon: the first hidden dot is
// where the line stops.
size_t firstHiddenDot(const LevelScreen& levelScreen) {
    const auto& dots = levelScreen.aimLine.dots;
    size_t i = 0;
    while (i < dots.size() && dots[i]->opacity() > 0) ++i;
    return i;
}

int count(const std::vector<Sound>& heard, Sound sound) { return int(std::count(heard.begin(), heard.end(), sound)); }

}  // namespace

class AimAndCannon : public LevelScenario {
protected:
    // Touch phases at a point of the gameplay layer, each followed by a frame.
    void down(eng::Vec2 at) {
        runner().touchDown(level()->toWorldSpace(at));
        runner().stepFrames(1);
    }
    void move(eng::Vec2 at) {
        runner().touchMove(level()->toWorldSpace(at));
        runner().stepFrames(1);
    }
    void up(eng::Vec2 at) {
        runner().touchUp(level()->toWorldSpace(at));
        runner().stepFrames(1);
    }
    void expectDotAt(size_t i, float x, float y) {
        const eng::Vec2 p = level()->aimLine.dots.at(i)->position();
        EXPECT_NEAR(p.x, x, 0.05f) << "dot " << i;
        EXPECT_NEAR(p.y, y, 0.05f) << "dot " << i;
    }
};

// --- The aim line --------------------------------------------------------------

struct BounceCase {
    const char* side;
    float dx;                          // -1 toward the left side, +1 toward the right
    float mirroredDot8, mirroredDot9;  // 2 x edge +- 57 - straight x
    float mirroredDot49;
};

void PrintTo(const BounceCase& c, std::ostream* out) { *out << c.side; }

class AimLineBounce : public AimAndCannon, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(AimLineBounce, TheAimLineMirrorsOnceAtTheSideOfThePlayArea) {
    // A touch 320 across and 240 up from the cannon: the dots step by
    // (-40, +30) or (+40, +30). The only bubbles are in row 0 (y 1215..1265),
    // which the line crosses far outside the grid, so all 50 dots show.
    const BounceCase& c = GetParam();
    play(1, 10, {kTopRow}, {1, 2, 4});
    LevelScreen* levelScreen = level();
    ASSERT_EQ(levelScreen->aimLine.dots.size(), 50u);
    for (const eng::Sprite* dot : levelScreen->aimLine.dots)
        EXPECT_EQ(dot->parent(), levelScreen) << "the dots live on the layer";

    down({kCannon.x + c.dx * 320, kCannon.y + 240});
    EXPECT_EQ(visibleDots(*levelScreen), 50u);
    expectDotAt(0, 384, 315);
    // Dot 7 at x 384 -+ 280 is still inside the margin (104 >= 84.5, 664 <= 683.5).
    expectDotAt(7, 384 + c.dx * 280, 525);
    // Dot 8 would be at 64 (704): past the margin, mirrored about 85 (683).
    expectDotAt(8, c.mirroredDot8, 555);
    expectDotAt(9, c.mirroredDot9, 585);
    // Each dot is mirrored from its straight-line place: no second bounce,
    // so the far dots run on past the opposite side (dot 49: 384 -+ 1960).
    expectDotAt(49, c.mirroredDot49, 315 + 49 * 30);
    up({kCannon.x + c.dx * 320, kCannon.y + 240});
    EXPECT_EQ(visibleDots(*levelScreen), 0u) << "releasing hides the line";
}

INSTANTIATE_TEST_SUITE_P(Sides, AimLineBounce,
                         ::testing::Values(BounceCase{"left", -1, 170 - 64, 170 - 24, 170 + 1576},
                                           BounceCase{"right", +1, 1366 - 704, 1366 - 744, 1366 - 2344}),
                         [](const auto& param) { return std::string(param.param.side); });

TEST_F(AimAndCannon, TheAimLineStopsWithinFiftyFiveOfTheFirstBubbleItPasses) {
    // A chain in column 3 hangs from the top row (cells (3,1), (3,2), (3,3),
    // centres (284.75, 1190), (256.25, 1140), (284.75, 1090)). A touch at
    // (348, 900) tilts the line 3.52 degrees left of straight up: dot i at
    // (384 - 3.071 i, 315 + 49.906 i).
    //   dot 16 (334.86, 1113.49) in the empty cell (4,3): 55.34 from (3,3), shown;
    //   dot 17 (331.79, 1163.40) in the empty cell (4,2): 54.04 from (3,1), the stop.
    // Dots 0..16 show, 17 and beyond are hidden.
    std::vector<int> hanging(11, 0);
    hanging[3] = 3;
    play(1, 10, {kTopRow, hanging, hanging, hanging}, {1, 2, 4});
    LevelScreen* levelScreen = level();
    down({348, 900});
    EXPECT_EQ(firstHiddenDot(*levelScreen), 17u);
    EXPECT_EQ(visibleDots(*levelScreen), 17u) << "every dot after the stop stays hidden";
    expectDotAt(16, 334.86f, 1113.49f);
    expectDotAt(17, 331.79f, 1163.40f);
    // Moving the finger straight up from the cannon: dot i at (384, 315 + 50 i).
    // Dot 17 (384, 1165) lies in cell (5,2) with no bubble around it; dot 18
    // (384, 1215) in the free cell (5,1) is 28.5 from (5,0) in the top row.
    move({384, 900});
    EXPECT_EQ(firstHiddenDot(*levelScreen), 18u);
    EXPECT_EQ(visibleDots(*levelScreen), 18u);
    expectDotAt(17, 384, 1165);
}

struct SwapCase {
    const char* releasedOn;
    eng::Vec2 at;
};

void PrintTo(const SwapCase& c, std::ostream* out) { *out << c.releasedOn; }

class AimLineAfterSwap : public AimAndCannon, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(AimLineAfterSwap, AfterASwapTheAimLineStandsStraightUpAndStaysShown) {
    // Only the top row: straight up, dot 19 (384, 1265) is the first in an
    // occupied cell, (5,0); dot 18 falls in row 1, outside the one-row grid,
    // and shows.
    play(1, 10, {kTopRow}, {1, 2, 4});
    LevelScreen* levelScreen = level();
    const BubbleCannon& cannon = *levelScreen->cannon;
    // Aim to the left first: the line is laid out at 143 degrees.
    down({64, 555});
    ASSERT_EQ(visibleDots(*levelScreen), 50u);
    expectDotAt(8, 106, 555);
    up(GetParam().at);
    EXPECT_EQ(cannon.magazine.front()->kind, 2) << "swapped";
    EXPECT_EQ(levelScreen->board->level->movesLeft, 10) << "nothing fired";
    EXPECT_TRUE(levelScreen->shotsInFlight.empty());
    EXPECT_FLOAT_EQ(cannon.barrel->rotation(), 0);
    EXPECT_EQ(firstHiddenDot(*levelScreen), 19u);
    EXPECT_EQ(visibleDots(*levelScreen), 19u);
    for (size_t i = 0; i < levelScreen->aimLine.dots.size(); ++i) expectDotAt(i, 384, 315 + 50 * float(i));
    seconds(1);
    EXPECT_EQ(visibleDots(*levelScreen), 19u) << "still shown until the next touch";
}

INSTANTIATE_TEST_SUITE_P(Targets, AimLineAfterSwap,
                         // Near the waiting bubble: off its own square, within a finger's reach of it.
                         ::testing::Values(SwapCase{"WaitingBubble", {256.5f, 250}},
                                           SwapCase{"BelowLeftOfTheWaitingBubble", {226.5f, 220}},
                                           SwapCase{"RightOfTheWaitingBubble", {303.5f, 250}},
                                           SwapCase{"Glass", kCannon}),
                         [](const auto& param) { return std::string(param.param.releasedOn); });

// --- The cannon at the end of its moves ------------------------------------------

TEST_F(AimAndCannon, WithNoMovesLeftTheCannonTakesNoMoreTouches) {
    // The last move goes off the left side: about 1500 units to the top row,
    // some 70 frames of flight. The next bubble reaches the glass after 30, and
    // from then on no touch may reach the game. The new touch begins while
    // the shot still flies (before the board is idle and the out-of-moves
    // panel can come up) and ends after it has landed, when a cannon that
    // still listened would fire.
    play(1, 1, {kTopRow}, {1, 2, 4});
    LevelScreen* levelScreen = level();
    const BubbleCannon& cannon = *levelScreen->cannon;
    down({64, 555});
    up({64, 555});
    EXPECT_EQ(levelScreen->board->level->movesLeft, 0);
    EXPECT_EQ(levelScreen->movesLabel->string(), "0");
    for (int i = 0; i < 60 && cannon.magazine.size() < 2; ++i) runner().stepFrames(1);
    ASSERT_EQ(cannon.magazine.size(), 2u) << "the next bubble is in the glass";
    ASSERT_FALSE(levelScreen->shotsInFlight.empty()) << "the shot is still in flight";
    const int loaded = cannon.magazine.front()->kind;
    const float rotation = cannon.barrel->rotation();
    sounds();

    down({640, 555});
    EXPECT_EQ(visibleDots(*levelScreen), 0u) << "no aim line";
    EXPECT_FLOAT_EQ(cannon.barrel->rotation(), rotation) << "the cannon does not turn";
    for (int i = 0; i < 60 && !levelScreen->shotsInFlight.empty(); ++i) runner().stepFrames(1);
    ASSERT_TRUE(levelScreen->shotsInFlight.empty()) << "the shot has landed";
    ASSERT_FALSE(cannon.isBusy);
    up({640, 555});
    runner().stepFrames(5);
    EXPECT_TRUE(levelScreen->shotsInFlight.empty()) << "no second shot";
    EXPECT_EQ(levelScreen->board->level->movesLeft, 0);
    EXPECT_EQ(levelScreen->movesLabel->string(), "0");
    ASSERT_EQ(cannon.magazine.size(), 2u);
    EXPECT_EQ(cannon.magazine.front()->kind, loaded);
    EXPECT_EQ(count(sounds(), Sound::Shoot), 0) << "no shot sound";
}

// --- The magazine keeps to the board's colours -------------------------------------

// The colour-1 shot at (6, 1) pops the colour-1 pair at (4, 1) and (5, 1);
// the top row of colour 3 stays, and so does a colour-2 pair at (8, 1) and
// (9, 1) where a case has it. The bubble that waited beside the cannon (now
// loaded) is recoloured when its colour is no longer on the board, and keeps
// it when it is. The feed's third bubble, the refill, is colour 3.
struct MagazineCase {
    const char* name;
    bool colourTwoStays;
    int waiting;
    std::vector<int> after;  // the colours the waiting bubble may have then
};

void PrintTo(const MagazineCase& c, std::ostream* os) { *os << c.name; }

class CannonMagazine : public AimAndCannon, public ::testing::WithParamInterface<MagazineCase> {};

TEST_P(CannonMagazine, TakesOnlyColoursStillOnTheBoard) {
    const MagazineCase& c = GetParam();
    std::vector<int> row = {0, 0, 0, 0, 1, 1};
    if (c.colourTwoStays) row = {0, 0, 0, 0, 1, 1, 0, 0, 2, 2};
    play(1, 10, {kTopRow, row, {}}, {1, c.waiting, 3});
    const BubbleCannon& cannon = *level()->cannon;
    ASSERT_EQ(cannon.magazine.size(), 2u);
    ASSERT_EQ(cannon.magazine.back()->kind, c.waiting);
    const Bubble* waiting = cannon.magazine.back();

    shootAt(6, 1);
    for (int col : {4, 5, 6}) ASSERT_EQ(at(col, 1), kind::Empty) << "the group popped, column " << col;
    ASSERT_EQ(cannon.magazine.size(), 2u);
    ASSERT_EQ(cannon.magazine.front(), waiting) << "the waiting bubble is loaded";
    const int now = waiting->kind;
    std::string allowed;
    for (int k : c.after) allowed += (allowed.empty() ? "" : " or ") + std::to_string(k);
    EXPECT_TRUE(std::find(c.after.begin(), c.after.end(), now) != c.after.end())
        << "the loaded bubble is colour " << now << ", not " << allowed;
    EXPECT_EQ(waiting->category, category::Colour);
    EXPECT_EQ(waiting->spriteFrame(), eng::sharedSpriteFrames().frame(Bubble::frameName(now, category::Colour)))
        << "it shows colour " << now;
    EXPECT_EQ(cannon.magazine.back()->kind, 3) << "the refill, a colour on the board";
}

INSTANTIATE_TEST_SUITE_P(Waiting, CannonMagazine,
                         ::testing::Values(MagazineCase{"TheShotsColourLeftWithTheGroup", false, 1, {3}},
                                           MagazineCase{"AColourNeverOnTheBoard", false, 5, {3}},
                                           MagazineCase{"AColourStillOnTheBoardStays", true, 2, {2}},
                                           MagazineCase{"TwoColoursLeftToChooseFrom", true, 1, {2, 3}}),
                         [](const ::testing::TestParamInfo<MagazineCase>& p) { return std::string(p.param.name); });

// --- Bonus throws at a win -----------------------------------------------------

// Atoms mark the six clear top cells: the level starts at 6 of its 7 to 10.
// The colour-1 shot fills cell (5,0), taking one atom back (5), and pops with
// the five colour-1 bubbles beside it; each of the six pops in row 0 gives an
// atom until the target is reached. Nothing is left to fall. Score: 6 pops x
// 20 = 120.
const std::vector<std::vector<int>> kFiveOfColourOne{{1, 1, 1, 1, 1}};

// Reaching the target with the last move wins, whenever the 1.5 s end check
// comes. The six bursts take 0.28 s each, the last starting 0.15 s after the
// first, so for about 8 frames the pop queue is empty while no atom has been
// given yet. The shot goes off 0 to 84 frames after the start, 6 apart: one of
// the runs meets the end check in that window.
class LastMoveWin : public AimAndCannon, public ::testing::WithParamInterface<int> {};

TEST_P(LastMoveWin, ReachingTheTargetWithTheLastMoveWins) {
    play(1, 1, kFiveOfColourOne, {1, 2});
    runner().stepFrames(GetParam());
    shootAt(5, 0);
    for (int i = 0; i < 10 * 60 && sceneName() != "result"; ++i) runner().stepFrames(1);
    ASSERT_EQ(sceneName(), "result");
    const LevelResult& result = dynamic_cast<ResultPage&>(*runningLayer()).result();
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.score, 120);
}

INSTANTIATE_TEST_SUITE_P(ShotAfterFrames, LastMoveWin, ::testing::Range(0, 90, 6));

class BonusThrows : public AimAndCannon, public ::testing::WithParamInterface<int> {};

TEST_P(BonusThrows, EveryMoveLeftAtAWinIsThrownAndBurstsForTwoHundred) {
    // The level above; then every move left becomes a bonus bubble bursting
    // for 200.
    const int moves = GetParam();
    const int bonus = moves - 1;
    play(1, moves, kFiveOfColourOne, {1, 2, 2, 2});
    LevelScreen* levelScreen = level();
    ASSERT_EQ(levelScreen->targetCount, 6);
    ASSERT_GE(levelScreen->board->level->target, 7);
    ASSERT_LE(levelScreen->board->level->target, 10);
    shootAt(5, 0);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(levelScreen->targetCount, levelScreen->board->level->target);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(at(c, 0), -1) << "column " << c;
    const std::vector<Sound> shot = sounds();
    EXPECT_EQ(count(shot, Sound::Shoot), 1) << "the one shot";
    EXPECT_EQ(count(shot, Sound::BubblePop), 6) << "six pops";

    // Play on to the result page, watching the throws.
    std::vector<int> throwFrames;
    size_t mostInFlight = 0;
    int movesLeft = levelScreen->board->level->movesLeft;
    int score = levelScreen->score;
    EXPECT_EQ(movesLeft, bonus);
    EXPECT_EQ(score, 120);
    for (int frame = 0; frame < 20 * 60 && level(); ++frame) {
        runner().stepFrames(1);
        if (!level()) break;
        score = levelScreen->score;
        const int now = levelScreen->board->level->movesLeft;
        for (; movesLeft > now; --movesLeft) throwFrames.push_back(frame);
        mostInFlight = std::max(mostInFlight,
                                size_t(std::count_if(levelScreen->children().begin(), levelScreen->children().end(),
                                                     [](const eng::Node* n) { return n->name() == "bonusbubbles"; })));
        if (now == 0) {
            EXPECT_EQ(levelScreen->movesLabel->string(), "0");
        }
    }
    for (int i = 0; i < 120 && sceneName() != "result"; ++i) runner().stepFrames(1);
    ASSERT_EQ(sceneName(), "result");
    const LevelResult& result = dynamic_cast<ResultPage&>(*runningLayer()).result();
    EXPECT_TRUE(result.won);
    EXPECT_EQ(score, 120 + bonus * 200);
    EXPECT_EQ(result.score, 120 + bonus * 200);
    ASSERT_EQ(throwFrames.size(), size_t(bonus)) << "one throw a move left";
    EXPECT_EQ(movesLeft, 0);
    // Thrown 0.1 s apart, all in flight together before the first one bursts.
    for (size_t i = 1; i < throwFrames.size(); ++i) {
        EXPECT_GE(throwFrames[i] - throwFrames[i - 1], 5);
        EXPECT_LE(throwFrames[i] - throwFrames[i - 1], 7);
    }
    EXPECT_EQ(mostInFlight, size_t(bonus));
    const std::vector<Sound> thrown = sounds();
    EXPECT_EQ(count(thrown, Sound::Shoot), bonus) << "a shot sound a throw";
    EXPECT_EQ(count(thrown, Sound::BubblePop), bonus) << "a burst a bonus bubble";
}

// The win on the last move throws nothing; one and four moves left.
INSTANTIATE_TEST_SUITE_P(MovesAtTheStart, BonusThrows, ::testing::Values(1, 2, 5),
                         [](const auto& param) { return "Moves" + std::to_string(param.param); });

// The gameplay layer is the cannon's one owner: the cannon keeps no reference
// to itself, so one that nobody keeps goes at the end of the frame.
TEST_F(AimAndCannon, TheLayerIsTheCannonsOnlyOwner) {
    play(1, 10, {kTopRow}, {1, 2, 4});
    EXPECT_EQ(level()->cannon->referenceCount(), 1) << "held by the layer alone";
    const BubbleCannon* loose = BubbleCannon::create("cannon-new.png", "leg-new.png");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->referenceCount(), 0) << "no reference of its own";
}

// --- A mouse with no button held -------------------------------------------------

class MouseAim : public AimAndCannon {
protected:
    void hover(std::optional<eng::Vec2> at) {
        runner().hover(at ? std::optional(level()->toWorldSpace(*at)) : std::nullopt);
        runner().stepFrames(1);
    }
    float barrelAngle() const { return 90 - level()->cannon->rotation(); }
};

TEST_F(MouseAim, TheLineFollowsAHoveringPointerAboveTheTouchLineAndAClickFiresAlongIt) {
    play(1, 10, {kTopRow}, {1, 2, 4});
    LevelScreen* levelScreen = level();
    // (64, 555) is 320 left of and 240 above the cannon: 143.13 degrees.
    const eng::Vec2 upLeft{64, 555};
    hover(upLeft);
    EXPECT_EQ(visibleDots(*levelScreen), 50u);
    EXPECT_NEAR(barrelAngle(), 143.13f, 0.01f);
    expectDotAt(7, 384 - 280, 525);
    hover(eng::Vec2{704, 555});
    EXPECT_NEAR(barrelAngle(), 36.87f, 0.01f) << "it follows the pointer";

    // Below the touch line (the waiting bubble's zone), or out of the window: no line.
    hover(eng::Vec2{256.5f, 250});
    EXPECT_EQ(visibleDots(*levelScreen), 0u);
    hover(upLeft);
    ASSERT_EQ(visibleDots(*levelScreen), 50u);
    hover(std::nullopt);
    EXPECT_EQ(visibleDots(*levelScreen), 0u);

    // A click fires along the line shown, and the line comes back under the pointer.
    hover(upLeft);
    down(upLeft);
    up(upLeft);
    EXPECT_EQ(levelScreen->board->level->movesLeft, 9);
    EXPECT_NEAR(levelScreen->shootDirection.x, -0.8f, 1e-5f);
    EXPECT_NEAR(levelScreen->shootDirection.y, 0.6f, 1e-5f);
    EXPECT_EQ(visibleDots(*levelScreen), 0u) << "firing hides the line";
    hover(upLeft);
    EXPECT_EQ(visibleDots(*levelScreen), 50u) << "the pointer standing still shows it again";
}

TEST_F(MouseAim, ADragAimsByItsTouchAndKeysAimWhileThePointerRests) {
    play(1, 10, {kTopRow}, {1, 2, 4});
    LevelScreen* levelScreen = level();
    const eng::Vec2 upLeft{64, 555};
    hover(upLeft);
    // Pressed, the mouse is a finger: looks under it do not turn the cannon.
    down(eng::Vec2{704, 555});
    hover(upLeft);
    EXPECT_NEAR(barrelAngle(), 36.87f, 0.01f) << "the held touch aims, not the hover";
    move(eng::Vec2{384, 900});
    hover(upLeft);
    EXPECT_NEAR(barrelAngle(), 90, 0.01f);
    up(eng::Vec2{384, 900});
    EXPECT_EQ(levelScreen->board->level->movesLeft, 9);
    settle();

    // The window looks again under a pointer standing still; only a move aims.
    hover(upLeft);
    eng::sharedStage().queueKey(eng::KeyCode::AimRight, true);
    runner().stepFrames(30);
    eng::sharedStage().queueKey(eng::KeyCode::AimRight, false);
    runner().stepFrames(1);
    const float turned = barrelAngle();
    EXPECT_NEAR(turned, 143.13f - 45, 1.0f);
    hover(upLeft);
    EXPECT_FLOAT_EQ(barrelAngle(), turned);
}

// A touch there lays the line straight up after a swap (above); under a
// mouse, whose pointer is still there, no line stays.
TEST_F(MouseAim, AClickBelowTheCannonLeavesNoLine) {
    for (const eng::Vec2 at : {eng::Vec2{450, 200}, eng::Vec2{256.5f, 250}}) {
        SCOPED_TRACE(at.x);
        play(1, 10, {kTopRow}, {1, 2, 4});
        LevelScreen* levelScreen = level();
        hover(eng::Vec2{64, 555});
        hover(at);
        down(at);
        up(at);
        hover(at);
        EXPECT_EQ(visibleDots(*levelScreen), 0u);
        EXPECT_EQ(levelScreen->board->level->movesLeft, 10);
        TearDown();
        SetUp();
    }
}
