#pragma once
// The desktop form: an SDL2 window showing the design resolution scaled to
// fit (letterboxed when resized), the mouse as the finger, Escape and
// Backspace as the back key, focus loss and minimising as the background
// hook. Frames are paced to the stage's frame interval. Closing the window
// ends the program.

#include <optional>
#include <string>

#include "engine/backend/app_hooks.h"
#include "engine/base/geometry.h"

namespace eng {

struct DesktopConfig {
    // The screen whose aspect the window takes, fitted to the display; zero:
    // the display's own aspect.
    Size screen;
    // Ends the loop after this many frames (0: run until the window closes).
    long maxFrames = 0;
    // F12 saves the next frame as "<screenshotPrefix>-<frame>.png" in the
    // working folder.
    std::string screenshotPrefix = "screenshot";
};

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

// Saves the next drawn frame as a PNG (F12 does this too; see DesktopConfig).
void requestScreenshot(const std::string& path);

}  // namespace eng
