/*
 * Turns script text into a list of commands, one line at a time. The first word picks a branch,
 * which reads its arguments and then checks that nothing is left on the line. The first bad line
 * ends the parse with a message, and the commands gathered so far are dropped, so a script is
 * accepted whole or not at all.
 */
#include "app/script.h"

#include <cmath>
#include <sstream>

namespace {

// The longest wait a script may ask for: one day of frames at 60 a second.
constexpr long kDaySeconds = 24L * 60 * 60;
// 86400 seconds at 60 frames each make 5184000, the figure the 'frames' message gives.
constexpr long kDayFrames = kDaySeconds * 60;

bool readFloat(std::istringstream& in, float& out) {
    in >> out;
    return !in.fail() && std::isfinite(out);
}

// Reads one more word and expects none. A stream that has already failed also yields an empty
// word, so callers check their own reads first.
bool atEnd(std::istringstream& in) {
    std::string rest;
    in >> rest;
    return rest.empty();
}

}  // namespace

std::variant<std::vector<ScriptCommand>, std::string> parseScript(const std::string& text, const std::string& name) {
    std::vector<ScriptCommand> commands;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    // A carriage return at the end of a line does no harm, since word extraction skips it as white
    // space.
    while (std::getline(lines, raw)) {
        ++lineNo;
        // The cut comes before the words are split, so a '#' inside a file name starts a comment
        // as well.
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string word;
        // Blank and comment-only lines give no command but have been counted, which keeps later
        // line numbers right.
        if (!(in >> word)) continue;
        auto fail = [&](const std::string& why) {
            return name + ":" + std::to_string(lineNo) + ": " + why + ": " + raw;
        };
        ScriptCommand c{ScriptCommand::Kind::State, lineNo, {}, 0, 0, {}};
        if (word == "tap" || word == "down" || word == "move" || word == "up" || word == "shoot") {
            c.kind = word == "tap"     ? ScriptCommand::Kind::Tap
                     : word == "down"  ? ScriptCommand::Kind::Down
                     : word == "move"  ? ScriptCommand::Kind::Move
                     : word == "shoot" ? ScriptCommand::Kind::Shoot
                                       : ScriptCommand::Kind::Up;
            // The order matters: X is read before Y, and the leftover check runs only when both
            // are finite numbers.
            if (!readFloat(in, c.point.x) || !readFloat(in, c.point.y) || !atEnd(in))
                return fail("'" + word + "' needs X and Y");
        } else if (word == "key") {
            std::string key;
            in >> key;
            if (key != "back" || !atEnd(in)) return fail("'key' knows only 'back'");
            c.kind = ScriptCommand::Kind::KeyBack;
        } else if (word == "frames") {
            in >> c.frames;
            // "frames 2.5" reads 2 and leaves ".5", which the leftover check refuses. A count too
            // large for a long sets the fail state.
            if (in.fail() || c.frames < 0 || c.frames > kDayFrames || !atEnd(in))
                return fail("'frames' needs a count from 0 to 5184000 (one day)");
            c.kind = ScriptCommand::Kind::Frames;
        } else if (word == "seconds") {
            in >> c.seconds;
            if (in.fail() || !std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > double(kDaySeconds) || !atEnd(in))
                return fail("'seconds' needs a duration from 0 to 86400 (one day)");
            c.kind = ScriptCommand::Kind::Seconds;
        } else if (word == "settle") {
            if (!atEnd(in)) return fail("'settle' takes nothing");
            c.kind = ScriptCommand::Kind::Settle;
        } else if (word == "screenshot") {
            in >> c.file;
            // The name is a single word, so one with a space in it is refused.
            if (c.file.empty() || !atEnd(in)) return fail("'screenshot' needs one file name");
            c.kind = ScriptCommand::Kind::Screenshot;
        } else if (word == "state") {
            if (!atEnd(in)) return fail("'state' takes nothing");
            c.kind = ScriptCommand::Kind::State;
        } else {
            return fail("unknown command '" + word + "'");
        }
        commands.push_back(c);
    }
    return commands;
}
