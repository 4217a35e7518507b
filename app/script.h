#pragma once
// Headless scripts: one command a line, '#' starts a comment.
//   tap X Y | down X Y | move X Y | up X Y   touches at design coordinates
//   key K                                    a key pressed and released: enter, space,
//                                            tab, left, right, up, down, back or pause
//   frames N | seconds S                     let time pass, at most one day each
//   settle                                   run until the board is idle (at most 20 s)
//   shoot X Y                                tap, then settle
//   state                                    print the state line
//   screenshot FILE                          the current frame as a PNG

#include <string>
#include <variant>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/input/input_events.h"

// One day of frames at 60 a second: the most one 'frames' or 'seconds' may ask for.
constexpr long kMaxScriptFrames = 24L * 60 * 60 * 60;
constexpr double kMaxScriptSeconds = 24.0 * 60 * 60;

struct ScriptCommand {
    enum class Kind { Tap, Down, Move, Up, Key, Frames, Seconds, Settle, Shoot, State, Screenshot };
    Kind kind;
    int line = 0;
    eng::Vec2 point;
    long frames = 0;
    double seconds = 0;
    std::string file;
    eng::KeyCode key = eng::KeyCode::Other;
};

// The word the 'key' command has for a key, or null for a key it does not know.
const char* keyWord(eng::KeyCode key);

// The commands, or a message "FILE:LINE: what is wrong".
std::variant<std::vector<ScriptCommand>, std::string> parseScript(const std::string& text, const std::string& name);
