#include "tools/bot/level_player.h"

#include <algorithm>

#include "engine/stage/stage.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/screens/result_page.h"
#include "tools/bot/aim_prediction.h"
#include "tools/bot/bot_random.h"
#include "tools/bot/game_session.h"
#include "tools/bot/shot_choice.h"
#include "tools/levelkit/level_file.h"

namespace bot {

namespace {

constexpr float kLowestAngle = 12;
constexpr float kHighestAngle = 168;
// A swap or a scroll can keep a touch from firing; after this many in a row the bot gives up.
constexpr int kRefusedShotsLimit = 5;
// Frames without change that make a board still, and the longest wait for it
// (a rotating level's grid turns for two seconds after a hit).
constexpr int kStillFrames = 6;
constexpr long kStillLimit = 300;
// Bonus throws, the out-of-moves panel and the fade to the result page.
constexpr long kEndFrames = 60 * 60;
// Rows the screen shows at the start; the census counts only those.
constexpr int kVisibleRows = 17;

// The result page once it has settled, or null.
const ResultPage* resultPage() {
    eng::Scene* scene = eng::sharedStage().runningScene();
    if (!scene || scene->children().empty() || eng::sharedStage().isInTransition()) return nullptr;
    return dynamic_cast<const ResultPage*>(scene->children().front());
}

// Where every grid bubble is and what it is, and how the grid layer is turned.
std::vector<float> boardPicture(LevelScreen* levelScreen) {
    std::vector<float> picture{levelScreen->board->bubbleLayer->rotation()};
    for (const auto& row : levelScreen->board->level->bubbleMatrix)
        for (const Bubble* b : row) {
            if (!b) continue;
            picture.insert(picture.end(), {float(b->kind), b->position().x, b->position().y});
        }
    return picture;
}

// The board at rest is the board the landing predictions are made on: wait
// until nothing has moved or changed for a few frames (a turning grid, gears
// and reaper rings still moving their bubbles, a bomb still going off).
void waitForStillBoard(GameSession& session, LevelScreen* levelScreen) {
    std::vector<float> last = boardPicture(levelScreen);
    int still = 0;
    session.waitWhile(
        [&] {
            if (session.level() != levelScreen) return false;
            std::vector<float> now = boardPicture(levelScreen);
            still = now == last ? still + 1 : 0;
            last = std::move(now);
            return still < kStillFrames;
        },
        kStillLimit);
}

std::vector<Landing> sweep(LevelScreen* levelScreen, float step) {
    std::vector<Landing> out;
    for (float a = kLowestAngle; a <= kHighestAngle; a += step) out.push_back(predictLanding(levelScreen, a));
    return out;
}

}  // namespace

std::vector<int> startingColours(const std::string& levelFile) {
    std::vector<int> colours;
    auto parsed = levels::loadLevelFile(levelFile);
    if (auto* level = std::get_if<levels::LevelFile>(&parsed)) {
        const int first = std::max(0, level->rows() - kVisibleRows);
        for (int r = level->rows() - 1; r >= first; --r)
            for (int c = 0; c < level->columns(); ++c) {
                const int k = level->at({r, c});
                const int colour = levels::isBigBubble(k) ? 0 : levels::matchColour(k);
                if (colour >= 0 && std::find(colours.begin(), colours.end(), colour) == colours.end())
                    colours.push_back(colour);
            }
    }
    if (colours.empty()) colours = {1, 2, 3};
    return colours;
}

GameResult playLevel(const PlaySettings& settings) {
    GameResult result;
    BotRandom feed(settings.seed * 2654435761u + 1), hand(settings.seed * 40503u + 7);
    const std::string levelFile = settings.levelFile.empty()
                                      ? settings.resourceRoot + "/levelData/" + levels::levelFileName(settings.level)
                                      : settings.levelFile;
    const std::vector<int> colours = startingColours(levelFile);
    SessionSetup setup{
        settings.level,
        settings.levelFile,
        settings.seed,
        settings.resourceRoot,
        settings.dataDir,
        {colours[size_t(feed.below(int(colours.size())))], colours[size_t(feed.below(int(colours.size())))]}};
    GameSession session(setup);
    if (!session.started()) return result;
    result.started = true;
    result.moves = session.level()->board->level->movesLeft;

    int refused = 0;
    while (LevelScreen* levelScreen = session.level()) {
        Level& level = *levelScreen->board->level;
        if (levelScreen->targetCount >= level.target || level.movesLeft <= 0 || refused >= kRefusedShotsLimit) break;
        auto& mag = levelScreen->cannon->magazine;
        if (mag.size() < 2) break;

        const Board board = boardOf(levelScreen);
        const AimSweep aims{sweep(levelScreen, settings.angleStep), settings.angleStep, settings.noiseDegrees};
        ShotChoice choice = chooseShot(board, aims, mag.front()->kind, mag.back()->kind, true);
        if (choice.swap) {
            const int before = mag.front()->kind;
            const eng::Vec2 spot = mag.back()->position();
            session.tap(spot.x, spot.y);
            levelScreen = session.level();
            if (!levelScreen) break;
            if (levelScreen->cannon->magazine.front()->kind == before) {
                // The tap did not swap: choose again for the colour that is loaded.
                choice = chooseShot(board, aims, before, before, false);
            }
        }
        float angle = choice.found ? choice.angle : 90;
        if (settings.noiseDegrees > 0) angle += float(settings.noiseDegrees * hand.gaussian());
        angle = std::clamp(angle, kLowestAngle - 2, kHighestAngle + 2);
        const eng::Vec2 touch = touchPointFor(levelScreen, angle);

        const std::vector<int> census = levelScreen->board->coloursOnBoard();
        session.feedCannon(census.empty() ? 0 : census[size_t(feed.below(int(census.size())))]);
        const int movesBefore = level.movesLeft;
        session.shoot(touch.x, touch.y);
        LevelScreen* after = session.level();
        const bool used = !after || after->board->level->movesLeft < movesBefore;
        session.confirmFeed(used);
        if (used) {
            ++result.shots;
            refused = 0;
        } else {
            ++refused;
        }
        if (after) waitForStillBoard(session, after);
    }

    LevelScreen* levelScreen = session.level();
    const bool reached = levelScreen && levelScreen->targetCount >= levelScreen->board->level->target;
    if (settings.stopAtTarget && levelScreen) {
        result.won = reached;
        result.stars = levelScreen->starCount;
        result.score = levelScreen->score;
    } else {
        if (levelScreen) result.states.push_back(session.state());
        session.waitWhile([] { return !resultPage(); }, kEndFrames);
        result.states.push_back(session.state());
        if (const ResultPage* page = resultPage()) {
            result.won = page->result().won;
            result.stars = page->result().stars;
            result.score = page->result().score;
        }
    }
    result.frames = long(eng::sharedStage().frameCount());
    result.cannon = session.cannonColours();
    result.script = session.scriptLines();
    return result;
}

}  // namespace bot
