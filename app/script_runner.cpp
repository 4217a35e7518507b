/*
 * Plays parsed commands in order on a headless runner. Input commands pass their event to the
 * runner and then step one frame, while state and screenshot let no time pass and so show what the
 * previous command left. The run ends early with status 2 when output cannot be written, and with
 * 0 when the game asks to quit.
 */
#include "app/script_runner.h"

#include <iostream>

#include "app/level_probe.h"
#include "app/state_line.h"
#include "engine/backend/desktop_runner.h"

namespace {

constexpr long kSettleFrames = 20 * 60;
// An effect starts a frame after whatever set it off: the board must stay
// idle this many frames in a row to count as settled.
constexpr int kQuietFrames = 6;

}  // namespace

// Returns without a sign when the board never comes to rest within the limit.
void settle(eng::HeadlessRunner& runner) {
    int quiet = 0;
    for (long i = 0; i < kSettleFrames && quiet < kQuietFrames && !eng::sharedStage().quitRequested(); ++i) {
        // One busy frame starts the count again.
        quiet = boardIsIdle() ? quiet + 1 : 0;
        // The check that completes the count steps no further: a board idle from the start gets
        // six checks and five frames.
        if (quiet < kQuietFrames) runner.stepFrames(1);
    }
}

int runScript(eng::HeadlessRunner& runner, GameContext& context, const std::vector<ScriptCommand>& commands,
              std::ostream& out, const std::string& scriptName) {
    using Kind = ScriptCommand::Kind;
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
            case Kind::Tap:
            case Kind::Shoot:
                // Press and release both arrive before the next frame is stepped.
                runner.touchDown(c.point);
                runner.touchUp(c.point);
                runner.stepFrames(1);
                if (c.kind == Kind::Shoot) settle(runner);
                break;
            case Kind::Down:
                // The touch stays down until a later command lifts it, so down, move and up on
                // separate lines make a drag.
                runner.touchDown(c.point);
                runner.stepFrames(1);
                break;
            case Kind::Move:
                runner.touchMove(c.point);
                runner.stepFrames(1);
                break;
            case Kind::Up:
                runner.touchUp(c.point);
                runner.stepFrames(1);
                break;
            case Kind::Key:
                runner.key(c.key);
                runner.stepFrames(1);
                break;
            case Kind::Frames: runner.stepFrames(c.frames); break;
            case Kind::Seconds: runner.stepSeconds(c.seconds); break;
            case Kind::Settle: settle(runner); break;
            case Kind::State:
                // Flushed at once, so that a failed write shows in the test below rather than
                // after later commands.
                out << currentStateLine(context) << '\n' << std::flush;
                if (!out) {
                    std::cerr << "quillmere: " << scriptName << ":" << c.line << ": cannot write the state line\n";
                    return 2;
                }
                break;
            case Kind::Screenshot: {
                std::string why;
                if (!runner.saveScreenshot(c.file, &why)) {
                    out << std::flush;
                    std::cerr << "quillmere: " << scriptName << ":" << c.line << ": cannot write screenshot '" << c.file
                              << "': " << why << '\n';
                    return 2;
                }
                break;
            }
        }
        // The game closed itself (the back key on the title screen).
        if (eng::sharedStage().quitRequested()) break;
    }
    // Also reached when the game quit, with any remaining commands left unrun.
    return 0;
}
