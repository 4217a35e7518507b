// The rules of the menu and result screens, each seen through the screens as
// a player reaches them: progress written into a data folder first, then
// taps and back keys, then what the node tree, the host requests and the
// sounds and music show.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "app/level_probe.h"
#include "engine/audio/recording_audio.h"
#include "engine/audio/shared_audio.h"
#include "engine/backend/headless_runner.h"
#include "engine/base/random.h"
#include "engine/media/bitmap_font.h"
#include "engine/media/shared_files.h"
#include "engine/scene/label.h"
#include "engine/scene/skeleton_node.h"
#include "engine/store/shared_settings.h"
#include "engine/ui/paged_pane.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_pane.h"
#include "engine/ui/tap_menu.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/board/level_file.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/host_bridge.h"
#include "game/platform/recording_host_bridge.h"
#include "game/screens/level_intro_page.h"
#include "game/screens/planet_page.h"
#include "game/screens/quillmere_app.h"
#include "game/screens/title_page.h"
#include "game/variants/rotate_level.h"
#include "tests/game/screens/screen_driver.h"

namespace {

using Calls = std::vector<std::string>;

bool contains(eng::Node* root, eng::Node* node) {
    return findNode(root, [&](eng::Node* n) { return n == node; }) != nullptr;
}

// The image files of the sprites hung on a button, leaving out its own image.
std::multiset<std::string> spritesOn(eng::ImageControl* button) {
    std::multiset<std::string> files;
    for (eng::Node* child : button->children()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(child);
        if (!sprite || sprite == button->image() || !sprite->spriteFrame()) continue;
        files.insert(sprite->spriteFrame()->texture()->name());
    }
    return files;
}

std::vector<std::string> labelsOn(eng::Node* node) {
    std::vector<std::string> texts;
    for (eng::Node* child : node->children())
        if (auto* label = dynamic_cast<eng::Label*>(child)) texts.push_back(label->string());
    return texts;
}

}  // namespace

class ScreenRules : public ScreenDriver {
protected:
    // A first run on a fresh data folder that already holds this progress
    // (best stars and scores by level number), up to the title screen.
    void startWith(int unlocked, const std::map<int, int>& stars = {}, const std::map<int, int>& scores = {}) {
        // Whatever the last case left goes first.
        ScreenDriver::TearDown();
        ScreenDriver::SetUp();
        std::filesystem::create_directories(data);
        eng::openSharedSettings(data.string());
        auto listed = [](const std::map<int, int>& byLevel) {
            std::string text;
            for (int n = 1; n <= 360; ++n) {
                const auto it = byLevel.find(n);
                text += (n > 1 ? "," : "") + std::to_string(it == byLevel.end() ? 0 : it->second);
            }
            return text;
        };
        eng::sharedSettings().setString("StarValues", listed(stars));
        if (!scores.empty()) eng::sharedSettings().setString("BestScores", listed(scores));
        eng::sharedSettings().setInt("unlockedLevels", unlocked);
        // Read back from the file, as a later run would.
        ASSERT_TRUE(std::filesystem::exists(data / "settings.json"));
        launch();
        context().sounds.takePlayed();
    }

    eng::PagedPane* levelPages() {
        return dynamic_cast<eng::PagedPane*>(
            findNode(runningLayer(), [](eng::Node* n) { return dynamic_cast<eng::PagedPane*>(n) != nullptr; }));
    }
    // Title, then the planet holding this level, then the level page.
    void openLevelPage(int planet) {
        tap(buttonShowing("mainplay.png"));
        waitFor("planetMap");
        tap(buttonShowing("res/planet_" + std::to_string(planet - 1) + ".png"));
        waitFor("levelPage");
    }
    void openIntro(int level) {
        openLevelPage((level - 1) / 60 + 1);
        tap(levelButton(level));
        waitFor("intro");
    }
    void playIntroLevel() {
        tap(buttonShowing("Panel/button/play.png"));
        for (int i = 0; i < 10 * 60 && (!runningLevel() || eng::sharedStage().isInTransition()); ++i)
            runner_->stepFrames(1);
        ASSERT_NE(runningLevel(), nullptr);
    }
    eng::RecordingAudio& audio() { return dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio()); }
    // Music started ("start") and stopped ("stop") since the last call.
    Calls takeMusic() {
        Calls music;
        for (const eng::AudioEvent& e : audio().events()) {
            if (e.kind == eng::AudioEventKind::MusicStarted) {
                EXPECT_EQ(e.name, "GameSounds/bgmusic.ogg");
                EXPECT_TRUE(e.loop);
                music.emplace_back("start");
            } else if (e.kind == eng::AudioEventKind::MusicStopped) {
                music.emplace_back("stop");
            }
        }
        audio().clear();
        return music;
    }
    size_t effectsPlayed() const {
        auto& a = dynamic_cast<eng::RecordingAudio&>(eng::sharedAudio());
        return size_t(std::count_if(a.events().begin(), a.events().end(), [](const eng::AudioEvent& e) {
            return e.kind == eng::AudioEventKind::EffectPlayed;
        }));
    }
};

// Only the result page asks for interstitials: it loads one as it is built
// and shows it when left by next or reload from an even level; home never
// shows one, and no other screen asks for either.
TEST_F(ScreenRules, InterstitialsOnlyAroundTheResultPage) {
    struct Case {
        int level;
        bool won;
        const char* leaveBy;
        const char* arriveAt;
        bool shows;
    };
    const Case cases[] = {
        {1, true, "Panel/button/next.png", "levelPage", false},
        {4, true, "Panel/button/next.png", "levelPage", true},
        {3, false, "Panel/button/reload.png", "levelPage", false},
        {2, false, "Panel/button/reload.png", "levelPage", true},
        {2, false, "Panel/button/home.png", "planetMap", false},
        {4, false, "Panel/button/home.png", "planetMap", false},
        {59, true, "Panel/button/next.png", "levelPage", false},
        {60, true, "Panel/button/next.png", "planetMap", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " left by " + c.leaveBy);
        startWith(c.level);
        EXPECT_EQ(hostCalls(), Calls{}) << "loading and the title";
        openIntro(c.level);
        EXPECT_EQ(hostCalls(), Calls{}) << "planet page, level page and intro";
        back();
        waitFor("levelPage");
        tap(levelButton(c.level));
        waitFor("intro");
        playIntroLevel();
        runner_->stepFrames(60);
        EXPECT_EQ(hostCalls(), Calls{"loadRewardedVideoAd"}) << "a level start asks only for the video";
        finishLevel(c.won);
        EXPECT_EQ(hostCalls(), Calls{"loadInterstitialAd"}) << "the result page loads one as it is built";
        runner_->stepFrames(60);
        EXPECT_EQ(hostCalls(), Calls{}) << "nothing while it waits";
        tap(buttonShowing(c.leaveBy));
        EXPECT_EQ(hostCalls(), c.shows ? Calls{"showInterstitialAd"} : Calls{});
        waitFor(c.arriveAt);
        runner_->stepFrames(60);
        back();
        runner_->stepFrames(90);
        EXPECT_EQ(hostCalls(), Calls{}) << "the screens after it ask for nothing";
    }
}

// The level page first shows the page holding the planet's highest open
// level, and that level's button is the one under the finger there.
TEST_F(ScreenRules, TheLevelPageOpensOnTheHighestOpenLevel) {
    struct Case {
        int unlocked, planet;
        size_t page;
        int highest;
    };
    const Case cases[] = {
        {1, 1, 0, 1},   {19, 1, 0, 19}, {20, 1, 0, 20},   {21, 1, 1, 21},   {40, 1, 1, 40},
        {41, 1, 2, 41}, {59, 1, 2, 59}, {60, 1, 2, 60},   {61, 1, 2, 60},   {61, 2, 0, 61},
        {80, 2, 0, 80}, {81, 2, 1, 81}, {100, 2, 1, 100}, {101, 2, 2, 101}, {120, 2, 2, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", planet " + std::to_string(c.planet));
        startWith(c.unlocked);
        openLevelPage(c.planet);
        eng::PagedPane* pages = levelPages();
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->pageCount(), 3u);
        EXPECT_EQ(pages->currentPage(), c.page);
        eng::Node* highest = levelButton(c.highest);
        ASSERT_NE(highest, nullptr);
        EXPECT_TRUE(contains(pages->page(c.page), highest));
        EXPECT_EQ(levelButton(c.highest + 1), nullptr) << "the next level is locked or on another planet";
        tap(highest);
        waitFor("intro");
        EXPECT_EQ(dynamic_cast<LevelIntroPage&>(*runningLayer()).levelNumber(), c.highest);
    }
}

// Every open level's button shows its number and, with best stars s above
// 0, the image star<s>.png; locked buttons show their number dimmed and no stars.
TEST_F(ScreenRules, EachLevelButtonShowsItsOwnBestStars) {
    const std::map<int, int> stars = {{1, 1}, {2, 2}, {3, 3},  {5, 3},  {6, 1},
                                      {7, 2}, {9, 2}, {10, 3}, {12, 1}, {14, 3}};
    startWith(12, stars);
    openLevelPage(1);
    eng::PagedPane* pages = levelPages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentPage(), 0u);
    const std::vector<eng::Node*>& buttons = pages->page(0)->children();
    ASSERT_EQ(buttons.size(), 20u);
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        auto* button = dynamic_cast<eng::PushButton*>(buttons[size_t(n - 1)]);
        ASSERT_NE(button, nullptr);
        const bool open = n <= 15;  // level 14 was won, so 15 is open too
        const int s = stars.count(n) ? stars.at(n) : 0;
        EXPECT_EQ(button->normalImage(), open ? "unlocked.png" : "locked.png");
        EXPECT_EQ(labelsOn(button), std::vector<std::string>{std::to_string(n)});
        auto* number =
            dynamic_cast<eng::Label*>(button->children().empty() ? nullptr : findNode(button, [](eng::Node* c) {
                return dynamic_cast<eng::Label*>(c) != nullptr;
            }));
        ASSERT_NE(number, nullptr);
        if (open)
            EXPECT_EQ(number->opacity(), 255);
        else
            EXPECT_LT(number->opacity(), 160) << "dimmed";
        const std::multiset<std::string> expected =
            open && s > 0 ? std::multiset<std::string>{"star" + std::to_string(s) + ".png"}
                          : std::multiset<std::string>{};
        EXPECT_EQ(spritesOn(button), expected);
    }
}

// The result page fills as many stars as the level's best, this play
// counted in after a win; a loss shows the best of earlier plays.
TEST_F(ScreenRules, TheResultPageShowsTheBestStars) {
    struct Case {
        int keptBest;
        bool won;
        int thisPlay;
        int shown;
    };
    const Case cases[] = {
        {3, true, 1, 3},  {1, true, 2, 2},  {0, true, 1, 1},  {2, true, 2, 2},
        {2, false, 1, 2}, {0, false, 1, 0}, {3, false, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("best " + std::to_string(c.keptBest) + (c.won ? ", won with " : ", lost with ") +
                     std::to_string(c.thisPlay));
        startWith(3, {{1, 1}, {2, 3}, {3, c.keptBest}, {4, 2}});
        openIntro(3);
        playIntroLevel();
        finishLevel(c.won, c.thisPlay);
        eng::Node* blank0 = findNode(runningLayer(), [](eng::Node* n) { return n->name() == "Panel/starblank0.png"; });
        ASSERT_NE(blank0, nullptr);
        eng::Node* panel = blank0->parent();
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE("star " + std::to_string(k));
            eng::Node* blank = panel->childByName("Panel/starblank" + std::to_string(k) + ".png");
            ASSERT_NE(blank, nullptr) << "every empty star is there";
            eng::Node* full = panel->childByName("Panel/star" + std::to_string(k) + ".png");
            EXPECT_EQ(full != nullptr, k < c.shown);
            if (full) {
                EXPECT_EQ(full->position().x, blank->position().x);
                EXPECT_EQ(full->position().y, blank->position().y);
            }
        }
        EXPECT_EQ(context().progress.stars[2], c.shown) << "what it shows is what is kept";
    }
}

// The intro page reads the chosen level's own file and names the goal of
// its type. Each level here sits between levels of other types and other
// move counts, so a neighbour's file would show.
TEST_F(ScreenRules, TheIntroReadsItsLevelAndNamesItsGoal) {
    struct Case {
        int level, type, moves;
        const char* goal;
        bool rotates;
    };
    const Case cases[] = {
        {17, 3, 30, "Free the centre", true}, {18, 2, 34, "Free the bunny", false}, {21, 1, 38, "Clear the top", false},
        {22, 3, 34, "Free the centre", true}, {23, 2, 40, "Free the bunny", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        startWith(c.level);
        openIntro(c.level);
        eng::BitmapFont* goalFont = eng::sharedFonts().get("Panel/newFont/targetpanel.fnt");
        ASSERT_NE(goalFont, nullptr);
        EXPECT_EQ(dynamic_cast<LevelIntroPage&>(*runningLayer()).levelFile().type, c.type);
        EXPECT_EQ(dynamic_cast<LevelIntroPage&>(*runningLayer()).levelFile().moves, c.moves);

        std::vector<std::string> goals;
        findNode(runningLayer(), [&](eng::Node* n) {
            auto* label = dynamic_cast<eng::Label*>(n);
            if (label && label->font() == goalFont) goals.push_back(label->string());
            return false;
        });
        EXPECT_EQ(goals, std::vector<std::string>{c.goal});
        // The picture of the goal lies on the panel's window above the plate,
        // large enough to read, and moves: the atom spins, the bunny
        // breathes, the ring turns.
        eng::Node* picture = findNode(runningLayer(), [](eng::Node* n) { return n->name() == "goalPicture"; });
        ASSERT_NE(picture, nullptr);
        eng::Node* plate = findNode(runningLayer(), [](eng::Node* n) {
            auto* sprite = dynamic_cast<eng::Sprite*>(n);
            return sprite && sprite->spriteFrame() && sprite->spriteFrame()->texture()->name() == "Panel/target.png";
        });
        ASSERT_NE(plate, nullptr);
        eng::Node* panel = plate->parent();
        const eng::Rect window{panel->toWorldSpace({70, plate->position().y + plate->contentSize().height / 2}),
                               {460, 0}};
        const float windowTop = panel->toWorldSpace({0, panel->contentSize().height - 130}).y;
        float lowest = 1e9f, highest = -1e9f;
        bool moving = false;
        findNode(picture, [&](eng::Node* n) {
            moving = moving || n->runningActionCount() > 0 ||
                     (dynamic_cast<eng::SkeletonNode*>(n) &&
                      !dynamic_cast<eng::SkeletonNode*>(n)->currentAnimation(0).empty());
            // A skeleton draws above its node; the glass it stands in is checked.
            if (!dynamic_cast<eng::Sprite*>(n)) return false;
            const eng::Vec2 at = n->toWorldSpace({n->contentSize().width / 2, n->contentSize().height / 2});
            EXPECT_GE(at.x, window.minX());
            EXPECT_LE(at.x, window.minX() + 460);
            EXPECT_GE(at.y, window.minY()) << "above the plate";
            EXPECT_LE(at.y, windowTop) << "inside the window";
            if (auto* sprite = dynamic_cast<eng::Sprite*>(n)) {
                const eng::Vec2 bottom = sprite->toWorldSpace({0, 0}),
                                top = sprite->toWorldSpace({0, sprite->contentSize().height});
                lowest = std::min({lowest, bottom.y, top.y});
                highest = std::max({highest, bottom.y, top.y});
            }
            return false;
        });
        EXPECT_GE(highest - lowest, 120) << "a picture, not an icon";
        EXPECT_TRUE(moving);

        playIntroLevel();
        EXPECT_EQ(screen(), "level");
        LevelScreen* levelScreen = runningLevel();
        ASSERT_NE(levelScreen, nullptr);
        EXPECT_EQ(dynamic_cast<RotateLevel*>(levelScreen) != nullptr, c.rotates);
        EXPECT_EQ(levelScreen->levelNumber, c.level);
        EXPECT_EQ(levelScreen->board->level->movesLeft, c.moves);
    }
}

// The title's music switch silences the sound effects with the music, until
// it is switched on again.
TEST_F(ScreenRules, TheMusicSwitchSilencesEffectsToo) {
    // The same road with both switches on, then off, then on again: the
    // cannon swap, a loss, the title again and a win.
    auto playRoad = [&](bool won) {
        openIntro(1);
        playIntroLevel();
        runner_->stepFrames(120);
        LevelScreen* levelScreen = runningLevel();
        ASSERT_NE(levelScreen, nullptr);
        ASSERT_EQ(levelScreen->cannon->magazine.size(), 2u);
        tap(levelScreen->cannon->magazine.back());
        runner_->stepFrames(60);
        finishLevel(won);
        runner_->stepFrames(30);
    };

    startWith(1);
    audio().clear();
    playRoad(false);
    const std::vector<Sound> heard = context().sounds.takePlayed();
    EXPECT_NE(std::find(heard.begin(), heard.end(), Sound::Exchange), heard.end()) << "the swap is heard";
    EXPECT_NE(std::find(heard.begin(), heard.end(), Sound::LevelFailed), heard.end()) << "the loss is heard";
    EXPECT_GT(effectsPlayed(), 0u);

    startWith(1);
    takeMusic();
    tap(buttonShowing("musicon.png"));
    EXPECT_NE(buttonShowing("musicoff.png"), nullptr);
    EXPECT_FALSE(context().sounds.isMusicSwitchedOn());
    EXPECT_EQ(takeMusic(), Calls{"stop"});
    EXPECT_FALSE(audio().isMusicPlaying());
    playRoad(false);
    EXPECT_TRUE(context().sounds.takePlayed().empty());
    EXPECT_EQ(effectsPlayed(), 0u);
    EXPECT_EQ(takeMusic(), Calls{}) << "no screen starts the music while it is switched off";
    tap(buttonShowing("Panel/button/home.png"));
    waitFor("planetMap");
    back();
    waitFor("title");
    EXPECT_NE(buttonShowing("musicoff.png"), nullptr) << "the rebuilt title remembers the switch";
    tap(buttonShowing("musicoff.png"));
    EXPECT_EQ(takeMusic(), Calls{"start"});
    playRoad(true);
    const std::vector<Sound> again = context().sounds.takePlayed();
    EXPECT_NE(std::find(again.begin(), again.end(), Sound::Exchange), again.end());
    EXPECT_NE(std::find(again.begin(), again.end(), Sound::LevelCleared), again.end()) << "the win is heard";
}

// The intro and result pages stop the music; leaving them by their buttons
// or the intro's back key or button starts it again, and so does starting
// the level.
TEST_F(ScreenRules, TheMusicStartsAgainWithTheLevel) {
    startWith(1);
    EXPECT_TRUE(audio().isMusicPlaying()) << "from loading on";
    takeMusic();
    openIntro(1);
    EXPECT_EQ(takeMusic(), Calls{"stop"});
    EXPECT_FALSE(audio().isMusicPlaying());
    back();
    waitFor("levelPage");
    EXPECT_EQ(takeMusic(), Calls{"start"});
    tap(levelButton(1));
    waitFor("intro");
    EXPECT_EQ(takeMusic(), Calls{"stop"});
    tap(buttonShowing("backbutton.png"));
    waitFor("levelPage");
    EXPECT_EQ(takeMusic(), Calls{"start"}) << "as the back button does";
    tap(levelButton(1));
    waitFor("intro");
    EXPECT_EQ(takeMusic(), Calls{"stop"});
    playIntroLevel();
    runner_->stepFrames(60);
    EXPECT_EQ(takeMusic(), Calls{"start"}) << "the level plays with music";
    EXPECT_TRUE(audio().isMusicPlaying());
    finishLevel(true);
    EXPECT_EQ(takeMusic(), Calls{"stop"});
    tap(buttonShowing("Panel/button/next.png"));
    waitFor("levelPage");
    EXPECT_EQ(takeMusic(), Calls{"start"});
    EXPECT_TRUE(audio().isMusicPlaying());

    // Switched off, the level starts silent.
    back();
    waitFor("planetMap");
    back();
    waitFor("title");
    tap(buttonShowing("musicon.png"));
    takeMusic();
    openIntro(2);
    playIntroLevel();
    runner_->stepFrames(60);
    EXPECT_EQ(takeMusic(), Calls{});
    EXPECT_FALSE(audio().isMusicPlaying());
}

// A planet is open once its first level is: with u levels open, planets 0
// to ceil(u / 60) - 1. Locked planets wear the lock and ignore a press.
TEST_F(ScreenRules, PlanetsOpenWithTheirFirstLevel) {
    struct Case {
        int unlocked, openPlanets;
    };
    const Case cases[] = {{1, 1},   {59, 1},  {60, 1},  {61, 2},  {62, 2},  {120, 2},
                          {121, 3}, {180, 3}, {181, 4}, {300, 5}, {301, 6}, {360, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked));
        startWith(c.unlocked);
        tap(buttonShowing("mainplay.png"));
        waitFor("planetMap");
        EXPECT_EQ(context().progress.unlockedPlanets(), c.openPlanets);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("planet " + std::to_string(i));
            eng::ImageControl* planet = buttonShowing("res/planet_" + std::to_string(i) + ".png");
            ASSERT_NE(planet, nullptr);
            const std::multiset<std::string> lock =
                i < c.openPlanets ? std::multiset<std::string>{} : std::multiset<std::string>{"res/lockedPlanet.png"};
            EXPECT_EQ(spritesOn(planet), lock);
        }
        // The second planet, the one the boundary of sixty levels opens.
        tap(buttonShowing("res/planet_1.png"));
        runner_->stepFrames(30);
        if (c.openPlanets >= 2) {
            waitFor("levelPage");
            EXPECT_EQ(context().currentPlanet, 2);
            EXPECT_NE(levelButton(61), nullptr);
        } else {
            EXPECT_EQ(screen(), "planetMap") << "a locked planet does nothing";
            EXPECT_FALSE(eng::sharedStage().isInTransition());
        }
    }
}

// A locked level or planet answers a press: its lock shakes, the knock of a
// stone sounds, and a message says which win opens it, then fades; the page
// stays.
TEST_F(ScreenRules, LockedLevelsAndPlanetsSayWhatOpensThem) {
    startWith(15);
    tap(buttonShowing("mainplay.png"));
    waitFor("planetMap");
    eng::ImageControl* planet = buttonShowing("res/planet_1.png");
    ASSERT_NE(planet, nullptr);
    tap(planet);
    EXPECT_EQ(context().sounds.takePlayed(), std::vector<Sound>{Sound::StoneHit});
    EXPECT_NE(labelShowing(runningLayer(), "Finish planet 1 to open planet 2"), nullptr);
    eng::Node* lock = planet->childByName("lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_GT(lock->runningActionCount(), 0u) << "the lock shakes";
    runner_->stepFrames(60);
    EXPECT_EQ(lock->rotation(), 0) << "and comes to rest";
    tap(buttonShowing("res/planet_2.png"));
    EXPECT_EQ(labelShowing(runningLayer(), "Finish planet 1 to open planet 2"), nullptr) << "one message at a time";
    EXPECT_NE(labelShowing(runningLayer(), "Finish planet 2 to open planet 3"), nullptr);
    runner_->stepFrames(3 * 60);
    EXPECT_EQ(labelShowing(runningLayer(), "Finish planet 2 to open planet 3"), nullptr) << "it fades away";
    EXPECT_EQ(screen(), "planetMap");
    EXPECT_FALSE(eng::sharedStage().isInTransition());

    tap(buttonShowing("res/planet_0.png"));
    waitFor("levelPage");
    context().sounds.takePlayed();
    for (int level : {16, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        eng::Node* tile = lockedLevelButton(level);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(levelButton(level), nullptr);
        tap(tile);
        EXPECT_EQ(context().sounds.takePlayed(), std::vector<Sound>{Sound::StoneHit});
        const std::string message =
            "Win level " + std::to_string(level - 1) + " to open level " + std::to_string(level);
        EXPECT_NE(labelShowing(runningLayer(), message), nullptr);
        EXPECT_GT(tile->runningActionCount(), 0u);
    }
    runner_->stepFrames(3 * 60);
    EXPECT_EQ(screen(), "levelPage");
    EXPECT_EQ(labelShowing(runningLayer(), "Win level 19 to open level 20"), nullptr);
}

// The map's window is the whole visible screen: a planet is cut only by the
// screen's own edge, wherever the map is scrolled.
TEST_F(ScreenRules, ThePlanetsAreNeverCutByTheMapsEdge) {
    startWith(1);
    tap(buttonShowing("mainplay.png"));
    waitFor("planetMap");
    auto* map = dynamic_cast<eng::ScrollPane*>(
        findNode(runningLayer(), [](eng::Node* n) { return dynamic_cast<eng::ScrollPane*>(n) != nullptr; }));
    ASSERT_NE(map, nullptr);
    const eng::Size screenSize = eng::sharedStage().visibleSize();
    for (int step = 0; step <= 6; ++step) {
        SCOPED_TRACE("scrolled " + std::to_string(step * 500));
        map->jumpToBottom();
        map->scrollBy(float(step) * 500);
        const eng::Rect cut{map->toWorldSpace({0, 0}), map->contentSize()};
        int seen = 0;
        for (int i = 0; i < 6; ++i) {
            eng::ImageControl* planet = buttonShowing("res/planet_" + std::to_string(i) + ".png");
            ASSERT_NE(planet, nullptr);
            const eng::Vec2 low = planet->toWorldSpace({0, 0});
            const eng::Vec2 high = planet->toWorldSpace({planet->contentSize().width, planet->contentSize().height});
            // The part of the planet on the screen.
            const float bottom = std::max(low.y, 0.0f), top = std::min(high.y, screenSize.height);
            if (bottom >= top) continue;
            ++seen;
            EXPECT_LE(cut.minY(), bottom) << "planet " << i;
            EXPECT_GE(cut.maxY(), top) << "planet " << i;
        }
        EXPECT_GE(seen, 2);
    }
}

// Under the score the result page shows the level's best, won or lost, and
// marks a win that beat an earlier best; the page compares with the best as
// it stood before it recorded this win.
TEST_F(ScreenRules, TheResultPageShowsTheBestScoreAndMarksANewOne) {
    struct Play {
        bool won;
        int score;
        const char* bestShown;  // null: no best line
        bool newBest;
    };
    const Play plays[] = {
        {false, 500, nullptr, false},       {true, 9200, "Best 9,200", false},   {true, 12345, "Best 12,345", true},
        {true, 8000, "Best 12,345", false}, {true, 12345, "Best 12,345", false}, {false, 300, "Best 12,345", false},
    };
    startWith(3);
    for (const Play& p : plays) {
        SCOPED_TRACE(std::string(p.won ? "won with " : "lost with ") + std::to_string(p.score));
        openIntro(3);
        playIntroLevel();
        runningLevel()->score = p.score;
        finishLevel(p.won, 1);
        eng::Node* best = findNode(runningLayer(), [](eng::Node* n) { return n->name() == "bestScore"; });
        if (p.bestShown) {
            ASSERT_NE(best, nullptr);
            EXPECT_EQ(dynamic_cast<eng::Label&>(*best).string(), p.bestShown);
        } else {
            EXPECT_EQ(best, nullptr);
        }
        eng::Node* mark = findNode(runningLayer(), [](eng::Node* n) { return n->name() == "newBest"; });
        EXPECT_EQ(mark != nullptr, p.newBest);
        if (mark) {
            EXPECT_EQ(dynamic_cast<eng::Label&>(*mark).string(), "New best!");
        }
        tap(buttonShowing(p.won ? "Panel/button/next.png" : "Panel/button/home.png"));
        waitFor(p.won ? "levelPage" : "planetMap");
        back();
        waitFor(p.won ? "planetMap" : "title");
        if (p.won) {
            back();
            waitFor("title");
        }
    }
    // A best kept from an earlier run shows too.
    startWith(3, {{3, 2}}, {{3, 4000}});
    openIntro(3);
    playIntroLevel();
    runningLevel()->score = 4500;
    finishLevel(true, 2);
    eng::Node* best = findNode(runningLayer(), [](eng::Node* n) { return n->name() == "bestScore"; });
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(dynamic_cast<eng::Label&>(*best).string(), "Best 4,500");
    EXPECT_NE(findNode(runningLayer(), [](eng::Node* n) { return n->name() == "newBest"; }), nullptr);
}
