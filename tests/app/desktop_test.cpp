// The desktop form in a window (SDL's dummy video driver, so no display is
// needed): it starts on the loading screen, reaches the title screen, and
// closes when the back key (Escape) is released there; Enter presses the
// button the arrows put the focus on; in a level the keys, the mouse and F12
// as the window delivers them.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "app/level_probe.h"
#include "engine/backend/desktop_runner.h"
#include "engine/media/shared_files.h"
#include "engine/stage/stage.h"
#include "engine/store/shared_settings.h"
#include "game/board/board_grid.h"
#include "game/board/bubble.h"
#include "game/cannon/bubble_cannon.h"
#include "game/gameplay/level_screen.h"
#include "game/platform/host_bridge.h"
#include "game/platform/recording_host_bridge.h"
#include "game/screens/pause_menu.h"
#include "game/screens/quillmere_app.h"
#include "tests/support/scratch_folder.h"

TEST(DesktopForm, EscapeOnTheTitleScreenClosesTheGame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const ScratchFolder data;
    eng::openSharedSettings(data.string());
    setHostBridge(std::make_unique<RecordingHostBridge>());
    QuillmereApp app;
    eng::DesktopStats stats;
    eng::DesktopConfig config{{360, 640}, 60 * 20};
    config.stats = &stats;
    double now = 0;
    bool pressed = false;
    config.clock = [&] {
        // Loading and the fade to the title screen take well under two seconds.
        if (now >= 2 && !pressed) {
            for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
                SDL_Event e{};
                e.type = type;
                e.key.keysym.sym = SDLK_ESCAPE;
                SDL_PushEvent(&e);
            }
            pressed = true;
        }
        return now += 1.0 / 60;  // one step a turn, however slow the machine
    };
    EXPECT_EQ(eng::runDesktop(app, config), 0);
    auto* recording = dynamic_cast<RecordingHostBridge*>(&hostBridge());
    ASSERT_NE(recording, nullptr);
    const std::vector<std::string> calls = recording->takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "closeApp"), calls.end());
    EXPECT_LT(stats.steps, 60 * 3) << "it closed on the key, not at the frame limit";
}

TEST(DesktopForm, TheTitleScreenOnceShownIsNotDrawnAgain) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const ScratchFolder data;
    eng::openSharedSettings(data.string());
    setHostBridge(std::make_unique<RecordingHostBridge>());
    QuillmereApp app;
    eng::DesktopStats stats;
    eng::DesktopConfig config{{360, 640}, 60 * 9};
    config.stats = &stats;
    double now = 0;
    config.clock = [&now] { return now += 1.0 / 60; };  // one step a turn, however slow the machine
    ASSERT_EQ(eng::runDesktop(app, config), 0);
    EXPECT_EQ(stats.steps, 60 * 9);
    EXPECT_GT(stats.presents, 2) << "the loading screen and the title were shown";
    EXPECT_LT(stats.lastPresentStep, 60 * 6) << "the still title was presented again and again";
}

// Keys through the real event loop: the first arrow shows the focus on the
// play button, two more move it to the privacy button, Enter presses it.
TEST(DesktopForm, EnterPressesTheFocusedButton) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const ScratchFolder data;
    eng::openSharedSettings(data.string());
    setHostBridge(std::make_unique<RecordingHostBridge>());
    QuillmereApp app;
    eng::DesktopStats stats;
    eng::DesktopConfig config{{360, 640}, 60 * 20};
    config.stats = &stats;
    double now = 0;
    int sent = 0;
    auto pushKey = [](SDL_Keycode key) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            SDL_PushEvent(&e);
        }
    };
    config.clock = [&] {
        // One key a few frames apart once the title shows; Escape then closes the game.
        // Play, the sound switch, the options, the privacy button under them.
        const SDL_Keycode keys[] = {SDLK_DOWN, SDLK_DOWN, SDLK_LEFT, SDLK_DOWN, SDLK_RETURN, SDLK_ESCAPE};
        if (now >= 2 + 0.1 * sent && sent < 6) pushKey(keys[sent++]);
        return now += 1.0 / 60;
    };
    EXPECT_EQ(eng::runDesktop(app, config), 0);
    auto* recording = dynamic_cast<RecordingHostBridge*>(&hostBridge());
    ASSERT_NE(recording, nullptr);
    const std::vector<std::string> calls = recording->takeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "privacyPolicy"), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "closeApp"), calls.end());
    EXPECT_LT(stats.steps, 60 * 4) << "it closed on the key, not at the frame limit";
}

namespace {

// The game in a window, level 1 started at once, with a list of things to
// do once the level is up: each runs at its step after that, and sees the
// running game. The loop takes one step a turn.
struct LevelInAWindow {
    struct At {
        long step;
        std::function<void()> act;
    };

    static void pushKey(SDL_Keycode key) {
        for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            SDL_PushEvent(&e);
        }
    }
    // The window's pixel for a world point (the stage maps pixels to the world one way).
    static eng::Vec2 pixelOf(eng::Vec2 world) {
        const eng::Vec2 o = eng::sharedStage().pixelToWorld({0, 0});
        const eng::Vec2 one = eng::sharedStage().pixelToWorld({1, 1});
        return {(world.x - o.x) / (one.x - o.x), (world.y - o.y) / (one.y - o.y)};
    }
    static void pushMouse(Uint32 type, eng::Vec2 world, Uint32 which = 0) {
        const eng::Vec2 p = pixelOf(world);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = int(std::lround(p.x));
            e.motion.y = int(std::lround(p.y));
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(std::lround(p.x));
            e.button.y = int(std::lround(p.y));
        }
        SDL_PushEvent(&e);
    }
    static eng::Node* pauseMenu() {
        eng::Scene* scene = eng::sharedStage().runningScene();
        return scene ? scene->childByName("pauseMenu") : nullptr;
    }
    static size_t visibleDots() {
        size_t n = 0;
        if (LevelScreen* level = runningLevel())
            for (const eng::Sprite* dot : level->aimLine.dots) n += dot->opacity() > 0 ? 1u : 0u;
        return n;
    }

    // Runs the window until the last thing was done; true when the level came up.
    bool run(std::vector<At> script, eng::DesktopConfig config = {}) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::setSharedResourceRoot(QUILLMERE_RESOURCE_DIR);
        eng::openSharedSettings(data.string());
        setHostBridge(std::make_unique<RecordingHostBridge>());
        QuillmereApp app;
        app.context().startLevel = 1;
        config.screen = {360, 640};
        config.maxFrames = 60 * 10;
        config.stats = &stats;
        double now = 0;
        long levelSince = -1;
        size_t next = 0;
        config.clock = [&] {
            const bool inLevel = runningLevel() && !eng::sharedStage().isInTransition();
            if (levelSince < 0 && inLevel) levelSince = stats.steps;
            while (levelSince >= 0 && next < script.size() && stats.steps - levelSince >= script[next].step)
                script[next++].act();
            if (next == script.size() && levelSince >= 0) eng::sharedStage().requestQuit();
            return now += 1.0 / 60;
        };
        eng::runDesktop(app, config);
        return levelSince >= 0 && next == script.size();
    }

    const ScratchFolder data;
    eng::DesktopStats stats;
};

struct LevelState {
    std::string screen;
    int moves = 0;
    std::vector<std::vector<int>> grid;
    bool menu = false, question = false;
    bool operator==(const LevelState&) const = default;
};

LevelState levelState() {
    LevelState s;
    s.screen = runningScreenName();
    if (LevelScreen* level = runningLevel()) {
        s.moves = level->board->level->movesLeft;
        for (int r = 0; r < level->board->level->rows(); ++r) {
            s.grid.emplace_back();
            for (int c = 0; c < level->board->level->columns; ++c) {
                const Bubble* b = level->board->level->at({r, c});
                s.grid.back().push_back(b ? b->kind : -1);
            }
        }
    }
    if (eng::Node* menu = LevelInAWindow::pauseMenu()) {
        s.menu = true;
        s.question = menu->childByName("pausePanel")->childByName("leaveQuestion")->isVisible();
    }
    return s;
}

}  // namespace

// Escape and Backspace in a level, as the window delivers them: the first
// opens the pause menu over the level as it stands, the next closes it, and
// with the leave question showing one returns to the menu's choices.
TEST(DesktopForm, TheBackKeysInALevelOpenAndCloseThePauseMenu) {
    LevelInAWindow window;
    std::vector<LevelState> seen;
    auto look = [&] { seen.push_back(levelState()); };
    ASSERT_TRUE(window.run({{30, look},
                            {31, [] { LevelInAWindow::pushKey(SDLK_ESCAPE); }},
                            {40, look},
                            {41, [] { LevelInAWindow::pushKey(SDLK_BACKSPACE); }},
                            {50, look},
                            {51, [] { LevelInAWindow::pushKey(SDLK_ESCAPE); }},
                            {60, [] { static_cast<PauseMenu*>(LevelInAWindow::pauseMenu())->askToLeave(); }},
                            {61, look},
                            {62, [] { LevelInAWindow::pushKey(SDLK_BACKSPACE); }},
                            {70, look},
                            {71, [] { LevelInAWindow::pushKey(SDLK_ESCAPE); }},
                            {80, look}}));
    ASSERT_EQ(seen.size(), 6u);
    LevelState playing = seen[0];
    ASSERT_EQ(playing.screen, "level");
    ASSERT_FALSE(playing.menu);
    LevelState paused = playing;
    paused.menu = true;
    LevelState asking = paused;
    asking.question = true;
    EXPECT_EQ(seen[1], paused) << "Escape opens the menu; the level stays as it was";
    EXPECT_EQ(seen[2], playing) << "Backspace closes it";
    EXPECT_EQ(seen[3], asking);
    EXPECT_EQ(seen[4], paused) << "back from the question returns to the choices";
    EXPECT_EQ(seen[5], playing);
}

// A mouse moved with no button held aims; a click fires along the line; a
// finger's motion on a touch screen, and the pointer leaving the window, hide it.
TEST(DesktopForm, TheMouseAimsWhereItPointsAndAClickFires) {
    LevelInAWindow window;
    std::vector<size_t> dots;
    int movesBefore = 0, movesAfter = 0;
    float barrel = 0;
    auto world = [](eng::Vec2 inLevel) { return runningLevel()->toWorldSpace(inLevel); };
    // 320 left of and 240 above the cannon at (384, 315), as the level lays it out.
    const eng::Vec2 upLeft{64, 555};
    auto countDots = [&] { dots.push_back(LevelInAWindow::visibleDots()); };
    ASSERT_TRUE(window.run({
        {30, countDots},
        {31, [&] { LevelInAWindow::pushMouse(SDL_MOUSEMOTION, world(upLeft)); }},
        {33,
         [&] {
             countDots();
             barrel = 90 - runningLevel()->cannon->rotation();
         }},
        {34, [&] { LevelInAWindow::pushMouse(SDL_MOUSEMOTION, world(upLeft), SDL_TOUCH_MOUSEID); }},
        {36, countDots},
        {37, [&] { LevelInAWindow::pushMouse(SDL_MOUSEMOTION, world(upLeft)); }},
        {39,
         [&] {
             SDL_Event leave{};
             leave.type = SDL_WINDOWEVENT;
             leave.window.event = SDL_WINDOWEVENT_LEAVE;
             SDL_PushEvent(&leave);
         }},
        {41, countDots},
        {42,
         [&] {
             movesBefore = runningLevel()->board->level->movesLeft;
             LevelInAWindow::pushMouse(SDL_MOUSEMOTION, world(upLeft));
             LevelInAWindow::pushMouse(SDL_MOUSEBUTTONDOWN, world(upLeft));
             LevelInAWindow::pushMouse(SDL_MOUSEBUTTONUP, world(upLeft));
         }},
        {44, [&] { movesAfter = runningLevel()->board->level->movesLeft; }},
    }));
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_EQ(dots[0], 0u) << "no line before the mouse moves";
    EXPECT_GT(dots[1], 0u) << "the line follows the pointer";
    EXPECT_NEAR(barrel, 143.13f, 1.0f);
    EXPECT_EQ(dots[2], 0u) << "a finger hovers over nothing";
    EXPECT_EQ(dots[3], 0u) << "the pointer left the window";
    EXPECT_EQ(movesAfter, movesBefore - 1) << "the click fired";
}

// F12 saves into the folder `xdg-user-dir PICTURES` names, else beside the
// progress, under a name no earlier shot holds, and says where over the game.
TEST(DesktopForm, F12SavesIntoThePicturesFolderUnderANewNameAndSaysWhere) {
    const ScratchFolder tools;
    const ScratchFolder pictures;
    struct Case {
        const char* name;
        std::string answer;  // what the fake xdg-user-dir prints; empty: there is none
        bool intoPictures;
    };
    const Case cases[] = {
        {"the pictures folder", pictures.string(), true},
        {"no xdg-user-dir", "", false},
        {"an answer that is no folder", (pictures / "missing").string(), false},
    };
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(tools / "xdg-user-dir");
        if (!c.answer.empty()) {
            tools.write("xdg-user-dir", "#!/bin/sh\n[ \"$1\" = PICTURES ] && echo '" + c.answer + "'\n");
            std::filesystem::permissions(tools / "xdg-user-dir", std::filesystem::perms::owner_all);
        }
        for (const auto& shot : std::filesystem::directory_iterator(pictures.path())) std::filesystem::remove(shot);
        setenv("PATH", tools.string().c_str(), 1);
        LevelInAWindow window;
        eng::DesktopConfig config;
        config.screenshotPrefix = "quillmere";
        config.screenshotFolder = window.data.string();
        config.noteFont = "Panel/newFont/targetpanel.fnt";
        std::string noteBefore, note;
        const bool ran = window.run({{20, [&] { noteBefore = window.stats.note; }},
                                     {21, [] { LevelInAWindow::pushKey(SDLK_F12); }},
                                     {24, [] { LevelInAWindow::pushKey(SDLK_F12); }},
                                     {28, [&] { note = window.stats.note; }}},
                                    config);
        setenv("PATH", path.c_str(), 1);
        ASSERT_TRUE(ran);
        std::vector<std::string> shots;
        for (const auto& f : std::filesystem::directory_iterator(c.intoPictures ? pictures.path() : window.data.path()))
            if (f.path().extension() == ".png") shots.push_back(f.path().string());
        std::sort(shots.begin(), shots.end());
        ASSERT_EQ(shots.size(), 2u) << "two presses, two files";
        for (const std::string& shot : shots)
            EXPECT_TRUE(std::regex_match(std::filesystem::path(shot).filename().string(),
                                         std::regex(R"(quillmere-\d{8}-\d{6}(-2)?\.png)")))
                << shot;
        EXPECT_EQ(noteBefore, "");
        EXPECT_TRUE(note == "Screenshot saved to\n" + shots[0] || note == "Screenshot saved to\n" + shots[1]) << note;
    }
}

// The window drawn by SDL's software renderer patches its surface with only
// what changed: each screenshot of a patched frame, idle, aiming and with a
// shot in flight, has the pixels of the same frame drawn whole.
TEST(DesktopForm, APatchedSoftwareWindowHasThePixelsOfTheFrameDrawnWhole) {
    setenv("QUILLMERE_CHECK_SHOTS", "1", 1);
    const ScratchFolder shots;
    LevelInAWindow window;
    auto world = [](eng::Vec2 inLevel) { return runningLevel()->toWorldSpace(inLevel); };
    int taken = 0;
    auto shoot = [&] { eng::requestScreenshot(shots.string() + "/shot-" + std::to_string(taken++) + ".png", {}); };
    std::vector<LevelInAWindow::At> script;
    for (long step : {20, 24, 28}) script.push_back({step, shoot});
    script.push_back({30, [&] { LevelInAWindow::pushMouse(SDL_MOUSEMOTION, world({64, 555})); }});
    for (long step : {33, 36}) script.push_back({step, shoot});
    script.push_back({38, [&] { LevelInAWindow::pushMouse(SDL_MOUSEMOTION, world({500, 600})); }});
    script.push_back({40, [&] {
                          LevelInAWindow::pushMouse(SDL_MOUSEBUTTONDOWN, world({500, 600}));
                          LevelInAWindow::pushMouse(SDL_MOUSEBUTTONUP, world({500, 600}));
                      }});
    for (long step : {43, 46, 49, 52, 60, 70}) script.push_back({step, shoot});
    eng::DesktopConfig config;
    config.drawingPath = eng::DrawingPath::Software;
    const bool ran = window.run(script, config);
    unsetenv("QUILLMERE_CHECK_SHOTS");
    ASSERT_TRUE(ran);
    int pairs = 0;
    for (int i = 0; i < taken; ++i) {
        const std::string shot = shots.string() + "/shot-" + std::to_string(i);
        if (!std::filesystem::exists(shot + "-whole.png")) continue;  // drawn whole anyway
        ++pairs;
        SDL_Surface* patched = IMG_Load((shot + ".png").c_str());
        SDL_Surface* whole = IMG_Load((shot + "-whole.png").c_str());
        ASSERT_TRUE(patched && whole) << shot;
        ASSERT_EQ(patched->w, whole->w);
        ASSERT_EQ(patched->h, whole->h);
        long differing = 0;
        for (int y = 0; y < patched->h; ++y)
            differing +=
                std::memcmp(static_cast<Uint8*>(patched->pixels) + y * patched->pitch,
                            static_cast<Uint8*>(whole->pixels) + y * whole->pitch, size_t(patched->w) * 4) != 0;
        EXPECT_EQ(differing, 0) << "rows differing in " << shot;
        SDL_FreeSurface(patched);
        SDL_FreeSurface(whole);
    }
    EXPECT_GE(pairs, 8) << "screenshots of patched frames, of " << taken;
}
