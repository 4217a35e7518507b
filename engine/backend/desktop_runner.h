#pragma once
// The desktop form: an SDL2 window showing the design resolution scaled to
// fit (letterboxed when resized, pillarboxed when wider than the game's
// widest shape: see window_fit.h), the mouse as the finger, Escape and
// Backspace as the back key. Closing the window ends the program.
//
// F11 and Alt+Enter switch between the window and the full screen; the
// choice is kept in the settings under kFullscreenSetting and taken again at
// the next start. When the window grows, the textures are uploaded again at
// the new size, so that they stay sharp.
//
// Losing focus or being minimised is the game's background hook; the window
// then also pauses the music and the effects and lays a pause veil over
// the picture, until focus comes back. The pointer lights up the button
// under it and turns into a hand there; the wheel scrolls what it is over.
//
// Each turn of the loop takes as many whole steps of the stage's frame
// interval as real time asks (see FramePacer: up to six, then late time is
// let go), then draws the stage once, and presents it only when the drawing
// differs from what the window shows (see FrameRecord) or the window asks to
// be painted again (shown, exposed, resized, focus back). Only the
// rectangles where the drawing changed are drawn again (see DamagePainter). Between turns it
// sleeps until the next step falls due or an event comes; while the game is
// in the background it takes no steps and only answers events.

#include <functional>
#include <optional>
#include <string>

#include "engine/backend/app_hooks.h"
#include "engine/backend/window_renderer.h"
#include "engine/base/geometry.h"

namespace eng {

// What the loop did, counted from its start.
struct DesktopStats {
    long turns = 0;            // turns of the loop
    long steps = 0;            // stage frames advanced
    long presents = 0;         // frames drawn and presented
    long lastPresentStep = 0;  // `steps` when the last one was presented
    int mostStepsInATurn = 0;  // the most steps one turn took before drawing
    long stepsLetGo = 0;       // steps' worth of late time skipped past the ceiling
    long wholePresents = 0;    // presents that drew the whole picture again
    long drawnPixels = 0;      // pixels drawn again for all presents
    std::string note;          // the note over the picture at the last turn ("" when none)
};

struct DesktopConfig {
    // The screen whose aspect the window takes, fitted to the display; zero:
    // the display's own aspect.
    Size screen;
    // Ends the loop after this many stage frames (0: run until the window closes).
    long maxFrames = 0;
    // F12 saves the next frame as "<screenshotPrefix>-YYYYMMDD-HHMMSS.png"
    // (see screenshot_place.h) in the user's pictures folder, else in
    // screenshotFolder, else in the working folder, and says in a note over
    // the picture where it went or that it failed.
    std::string screenshotPrefix = "screenshot";
    std::string screenshotFolder = {};
    // The bitmap font of the window's notes; empty: they go only to the log.
    std::string noteFont = {};
    // A PNG the window shows as its icon (empty: SDL's default); one that
    // cannot be read is warned about and the window opens without it.
    std::string iconFile = {};
    // Kept up to date while the loop runs, when given.
    DesktopStats* stats = nullptr;
    // Writes a line "frames: <seconds> s, <steps> steps, <presents> presents,
    // <turns> turns" to stderr about every this many seconds (0: never).
    double reportEverySeconds = 0;
    // Draws the whole picture for every present, never only what changed
    // (for comparing the two).
    bool wholeRedraws = false;
    // Seconds on a steady clock that paces the steps, read once at the start
    // of every turn; empty: SDL's performance counter. Tests give their own
    // to stand for late turns.
    std::function<double()> clock = {};
    // Starts on the full screen whatever the settings say.
    bool fullscreen = false;
    // What the window draws with; chooseDrawingPath() tells which this
    // machine affords (ask it before SDL's video starts).
    DrawingPath drawingPath = DrawingPath::OpenGl;
};

// The settings key (an integer, 1 or 0) for starting on the full screen.
constexpr const char* kFullscreenSetting = "fullscreen";

// Runs until the window is closed or the game asks the stage to quit; returns the exit
// status. Without a display (see missingDisplay) it opens nothing and returns 1.
int runDesktop(AppHooks& hooks, const DesktopConfig& config);

// Why no window can be shown here, or nothing when one can. With no display
// SDL falls back to drivers that show nothing (offscreen, dummy); those count
// as a display only when SDL_VIDEODRIVER asks for one by name, as tests do.
// When there is a display, SDL's video stays started for runDesktop: a
// display whose last client leaves may reset itself (Xvfb does) and turn
// away the window that comes next.
std::optional<std::string> missingDisplay();

// Told, once the frame is written or not, where it went, whether it was
// saved, and why not.
using ScreenshotDone = std::function<void(const std::string& path, bool saved, const std::string& error)>;

// Saves the next drawn frame as a PNG (F12 does this too; see DesktopConfig).
void requestScreenshot(const std::string& path, ScreenshotDone done = {});

}  // namespace eng
