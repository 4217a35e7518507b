// What the page's own scripts and the browser tests read of the running game.
// Only the browser build has these; they change nothing in the game.

#include "app/web_hooks.h"

#include <emscripten.h>

#include <string>

#include "app/level_probe.h"
#include "app/state_line.h"
#include "engine/backend/desktop_runner.h"
#include "engine/stage/stage.h"

namespace {
GameContext* pageContext = nullptr;
}

void exposeToPage(GameContext& context) { pageContext = &context; }

extern "C" {

// The state line the headless script's `state` prints.
EMSCRIPTEN_KEEPALIVE const char* quillmere_state() {
    static std::string line;
    line = pageContext ? currentStateLine(*pageContext) : std::string("{}");
    return line.c_str();
}

// Steps taken since the start.
EMSCRIPTEN_KEEPALIVE double quillmere_frame() { return double(eng::sharedStage().frameCount()); }

// 1 when nothing moves on the board and no screen is changing, as the
// headless script's `settle` waits for.
EMSCRIPTEN_KEEPALIVE int quillmere_idle() { return boardIsIdle() ? 1 : 0; }

// The next frame drawn is saved as a PNG at `path` in the page's own files.
EMSCRIPTEN_KEEPALIVE void quillmere_screenshot(const char* path) { eng::requestScreenshot(path); }
}
