// The desktop form in a window (SDL's dummy video driver, so no display is
// needed): it starts on the loading screen, reaches the title screen, and
// closes when the back key (Escape) is released there; Enter presses the
// button the arrows put the focus on.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/desktop_runner.h"
#include "engine/store/shared_settings.h"
#include "game/platform/host_bridge.h"
#include "game/platform/recording_host_bridge.h"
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
