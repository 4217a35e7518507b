#pragma once
// The page around the window in the browser build (emscripten only): what a
// phone's browser needs beyond an SDL window.
//
// - Touches: the first finger alone is the game's finger (see FirstFinger);
//   SDL's mouse events made from touches are off, so a finger lights up no
//   button under it, and a touch the browser cancels (a system gesture took
//   it) is a cancelled touch, never a tap.
// - The browser's back button is the back key: the page keeps a history
//   entry of its own (app/web/page.js) and hands a step back from it to the
//   game as KeyCode::Back.
// - When the game quits, the page goes back in the browser's history past
//   its own entries instead of ending the loop on a dead canvas.
// - The full screen, for the game's own switch.
// - Pages open in a new tab.
// - The picture's shape is the canvas's as the page lays it out (the page's
//   CSS leaves the canvas the whole visible screen, within the shapes the
//   game is laid out for); the page's loading screen goes once the game's
//   first picture is drawn.
// - The canvas's drawing buffer keeps its pixels between frames
//   (app/web/drawing_buffer.js), so only the rectangles that changed are
//   drawn into it (a resize, or the tab shown again, draws it whole).
// - `quillmere_page_state()`, exported to the page, tells its tests what
//   the loop did (app/web/page.js reads it as Module.pageState()).

#include <SDL_events.h>

#include <string>

#include "engine/base/geometry.h"

namespace eng {

// Before SDL starts: takes touches from the fingers rather than from SDL's
// mouse made of them.
void startBrowserPage();
// After the window opens: follows the touches the browser cancels.
void watchCancelledTouches();

// Whether the canvas's WebGL context, once the renderer has made it, keeps
// its drawing buffer from frame to frame.
bool pageKeepsDrawingBuffer();

// The canvas's size in CSS pixels as the page lays it out; zero when the
// page has not laid it out.
Size pageCanvasSize();

// Handles the fingers' events; false for every other event.
bool handleBrowserEvent(const SDL_Event& e);

// The game asked to end: the page leaves through the browser's history.
void leaveBrowserPage();

// The page's full screen (app/web/page.js): whether the browser offers it,
// whether it is on, and asking for it or out of it, from a gesture.
bool pageCanSwitchFullscreen();
bool pageIsFullscreen();
void askPageFullscreen(bool on);

// Opens an address in a new tab that gets no hold on this page; false when
// the browser opened none (a blocked pop-up).
bool openInNewTab(const std::string& address);

// What one turn of the loop did, for quillmere_page_state.
struct BrowserTurn {
    int steps = 0;
    bool veiled = false;     // the pause veil is over the picture
    bool pointer = false;    // a pointer hovers over the picture
    bool presented = false;  // a picture was drawn
    bool whole = false;      // all of it, not only what changed
    long drawnPixels = 0;    // the pixels drawn again
};
void noteBrowserTurn(const BrowserTurn& turn);

}  // namespace eng
