#include "engine/backend/browser_page.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/first_finger.h"
#include "engine/base/log.h"
#include "engine/stage/stage.h"

namespace eng {
namespace {

FirstFinger g_fingers;
// Fingers whose touch the browser cancelled; their finger-up comes after.
std::vector<std::int64_t> g_cancelled;
long g_touchesBegun = 0;
BrowserTurn g_lastTurn;
long g_steps = 0;
// The steps of the first turn after the game came back from the background:
// time away is not caught up, so at most one.
int g_stepsOnReturn = 0;
bool g_wasInBackground = false;
bool g_pictureShown = false;
long g_presents = 0;
long g_wholePresents = 0;
long g_drawnPixels = 0;
std::string g_state;

Vec2 fingerPoint(const SDL_TouchFingerEvent& f) {
    // SDL has put the finger in the picture's frame, 0 to 1 across it.
    const Size frame = sharedStage().frameSize();
    return sharedStage().pixelToWorld({f.x * frame.width, f.y * frame.height});
}

// The page's half, in app/web/page.js.
EM_JS(void, pageLeave, (), {
    if (Module.leavePage) Module.leavePage();
});
// The game's first picture is on the canvas: the page's loading screen may go.
EM_JS(void, pageGameShown, (), {
    if (Module.gameShown) Module.gameShown();
});
EM_JS(int, pageFullscreenAble, (), { return Module.pageFullscreen && Module.pageFullscreen.able() ? 1 : 0; });
EM_JS(int, pageFullscreenOn, (), { return Module.pageFullscreen && Module.pageFullscreen.on() ? 1 : 0; });
EM_JS(void, pageFullscreenAsk, (int on), {
    if (Module.pageFullscreen) Module.pageFullscreen.ask(Boolean(on));
});
// "noopener": the new tab gets no handle on this one.
// "noopener" would hide whether a tab opened, so the new tab's way back to
// this page is cut by hand.
EM_JS(int, pageOpenInNewTab, (const char* address), {
    const tab = window.open(UTF8ToString(address), '_blank');
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});

// GLctx: the current context, the renderer's.
EM_JS(int, pageContextKeepsBuffer, (), {
    if (typeof GLctx == 'undefined' || !GLctx) return 0;
    const attributes = GLctx.getContextAttributes();
    return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
});

bool takeCancelled(std::int64_t finger) {
    auto it = std::find(g_cancelled.begin(), g_cancelled.end(), finger);
    if (it == g_cancelled.end()) return false;
    g_cancelled.erase(it);
    return true;
}

EM_BOOL touchCancelled(int, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i)
        if (event->touches[i].isChanged) g_cancelled.push_back(event->touches[i].identifier);
    return 0;
}

}  // namespace

void startBrowserPage() { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); }

void watchCancelledTouches() { emscripten_set_touchcancel_callback("#canvas", nullptr, 0, touchCancelled); }

bool pageKeepsDrawingBuffer() { return pageContextKeepsBuffer() != 0; }

Size pageCanvasSize() {
    double width = 0, height = 0;
    if (emscripten_get_element_css_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) return {};
    return {float(width), float(height)};
}

bool handleBrowserEvent(const SDL_Event& e) {
    Stage& stage = sharedStage();
    switch (e.type) {
        case SDL_FINGERDOWN:
            takeCancelled(e.tfinger.fingerId);  // an identifier used again
            if (g_fingers.down(e.tfinger.fingerId)) {
                ++g_touchesBegun;
                stage.queueTouch(TouchPhase::Began, fingerPoint(e.tfinger));
            }
            return true;
        case SDL_FINGERMOTION:
            if (g_fingers.moved(e.tfinger.fingerId)) stage.queueTouch(TouchPhase::Moved, fingerPoint(e.tfinger));
            return true;
        case SDL_FINGERUP: {
            const bool cancelled = takeCancelled(e.tfinger.fingerId);
            if (g_fingers.up(e.tfinger.fingerId))
                stage.queueTouch(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, fingerPoint(e.tfinger));
            return true;
        }
        default: return false;
    }
}

void leaveBrowserPage() {
    logWarning("the game has ended: leaving the page");
    pageLeave();
}

bool pageCanSwitchFullscreen() { return pageFullscreenAble() != 0; }

bool pageIsFullscreen() { return pageFullscreenOn() != 0; }

void askPageFullscreen(bool on) { pageFullscreenAsk(on ? 1 : 0); }

bool openInNewTab(const std::string& address) { return pageOpenInNewTab(address.c_str()) != 0; }

void noteBrowserTurn(const BrowserTurn& turn) {
    g_lastTurn = turn;
    g_steps += turn.steps;
    const bool running = sharedStage().isLoopRunning();
    if (running && g_wasInBackground) g_stepsOnReturn = turn.steps;
    g_wasInBackground = !running;
    if (turn.presented) {
        ++g_presents;
        g_wholePresents += turn.whole ? 1 : 0;
        g_drawnPixels += turn.drawnPixels;
    }
    if (turn.presented && !g_pictureShown) {
        g_pictureShown = true;
        pageGameShown();
    }
}

}  // namespace eng

extern "C" {

// The browser's back button: the back key, pressed and released.
EMSCRIPTEN_KEEPALIVE void quillmere_page_back() {
    eng::sharedStage().queueKey(eng::KeyCode::Back, true);
    eng::sharedStage().queueKey(eng::KeyCode::Back, false);
}

// A JSON object of what the loop and the sound are doing.
EMSCRIPTEN_KEEPALIVE const char* quillmere_page_state() {
    const eng::BrowserTurn& t = eng::g_lastTurn;
    auto flag = [](bool b) { return b ? "true" : "false"; };
    eng::g_state =
        std::string("{\"background\":") + flag(!eng::sharedStage().isLoopRunning()) + ",\"veiled\":" + flag(t.veiled) +
        ",\"pointer\":" + flag(t.pointer) + ",\"steps\":" + std::to_string(eng::g_steps) +
        ",\"stepsOnReturn\":" + std::to_string(eng::g_stepsOnReturn) +
        ",\"touches\":" + std::to_string(eng::g_touchesBegun) + ",\"musicPlaying\":" + flag(Mix_PlayingMusic() != 0) +
        ",\"musicPaused\":" + flag(Mix_PausedMusic() != 0) + ",\"effectsPlaying\":" + std::to_string(Mix_Playing(-1)) +
        ",\"effectsPaused\":" + std::to_string(Mix_Paused(-1)) +
        ",\"drawing\":{\"presents\":" + std::to_string(eng::g_presents) +
        ",\"whole\":" + std::to_string(eng::g_wholePresents) + ",\"pixels\":" + std::to_string(eng::g_drawnPixels) +
        "}}";
    return eng::g_state.c_str();
}
}
