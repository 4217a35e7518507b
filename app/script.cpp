/*
 * Turns the text of a script into commands to be run later, so a mistake on the last line is found
 * before the first command plays. Each line is cut at its comment and read word by word: the first
 * word picks the command, small helpers read its arguments, and anything left over is refused. The
 * first bad line ends the parse with a message, and the commands read before it are dropped. Key
 * words come from one table, which is also searched the other way, from key to word.
 */
#include "app/script.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

// May change `out` even when it returns false, so the value counts only after true.
bool readFloat(std::istringstream& in, float& out) {
    in >> out;
    return !in.fail() && std::isfinite(out);
}

// Uses up the next word, so it has to be the last read of a line. A stream that has already failed
// also looks ended here, which is why callers test their own read first.
bool atEnd(std::istringstream& in) {
    std::string rest;
    in >> rest;
    return rest.empty();
}

// The most of an offending line a message shows.
constexpr size_t kMaxShownLineBytes = 200;

// A script line as a message may show it on a terminal: control bytes
// escaped (\t, \r, \xNN), cut to kMaxShownLineBytes with "..." after it.
std::string shownLine(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, pass unchanged instead of
        // comparing as negative and being escaped.
        const auto byte = static_cast<unsigned char>(line[i]);
        std::string piece;
        if (byte == '\t') {
            piece = "\\t";
        } else if (byte == '\r') {
            piece = "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            static const char kHex[] = "0123456789abcdef";
            // One hex digit for each half of the byte: 0x1b becomes \x1b.
            piece = {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        } else {
            piece = char(byte);
        }
        // Whole pieces are measured, so an escape is never split: with 199 bytes kept, a tab (two
        // characters) no longer fits.
        if (out.size() + piece.size() > kMaxShownLineBytes) return out + "...";
        out += piece;
    }
    return out;
}

// The keys a player has, by the words of the 'key' command.
constexpr std::pair<const char*, eng::KeyCode> kKeyWords[] = {
    {"enter", eng::KeyCode::Enter},  {"space", eng::KeyCode::Space},    {"tab", eng::KeyCode::Swap},
    {"left", eng::KeyCode::AimLeft}, {"right", eng::KeyCode::AimRight}, {"up", eng::KeyCode::Up},
    {"down", eng::KeyCode::Down},    {"back", eng::KeyCode::Back},      {"pause", eng::KeyCode::Pause}};

// A byte order mark that an editor put before the first command.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// The word is a string literal, so the pointer stays good for the whole run.
const char* keyWord(eng::KeyCode key) {
    for (const auto& [word, code] : kKeyWords)
        if (code == key) return word;
    return nullptr;
}

std::variant<std::vector<ScriptCommand>, std::string> parseScript(const std::string& text, const std::string& name) {
    std::vector<ScriptCommand> commands;
    const std::string_view body = std::string_view(text).substr(
        std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0);
    std::istringstream lines{std::string(body)};
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so messages give the line an editor
        // shows.
        ++lineNo;
        if (size_t hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream in(raw);
        std::string word;
        // Reading by words also skips a trailing "\r", so files with CRLF line ends work.
        if (!(in >> word)) continue;
        auto fail = [&](const std::string& why) {
            return name + ":" + std::to_string(lineNo) + ": " + why + ": " + shownLine(raw);
        };
        // The kind is a placeholder; each branch below sets its own or fails.
        ScriptCommand c{ScriptCommand::Kind::State, lineNo, {}, 0, 0, {}};
        if (word == "tap" || word == "down" || word == "move" || word == "up" || word == "shoot") {
            c.kind = word == "tap"     ? ScriptCommand::Kind::Tap
                     : word == "down"  ? ScriptCommand::Kind::Down
                     : word == "move"  ? ScriptCommand::Kind::Move
                     : word == "shoot" ? ScriptCommand::Kind::Shoot
                                       : ScriptCommand::Kind::Up;
            if (!readFloat(in, c.point.x) || !readFloat(in, c.point.y) || !atEnd(in))
                return fail("'" + word + "' needs X and Y");
        } else if (word == "key") {
            std::string key;
            in >> key;
            // An absent key leaves the word empty, which matches no entry and so fails too.
            const auto* known = std::find_if(std::begin(kKeyWords), std::end(kKeyWords),
                                             [&](const auto& entry) { return key == entry.first; });
            if (known == std::end(kKeyWords) || !atEnd(in))
                return fail("'key' needs one of enter, space, tab, left, right, up, down, back, pause");
            c.kind = ScriptCommand::Kind::Key;
            c.key = known->second;
        } else if (word == "frames") {
            in >> c.frames;
            // "2.5" reads as 2 and leaves ".5", which atEnd refuses; a number too big for a long
            // fails the read.
            if (in.fail() || c.frames < 0 || !atEnd(in)) return fail("'frames' needs a count");
            if (c.frames > kMaxScriptFrames)
                return fail("'frames' runs at most " + std::to_string(kMaxScriptFrames) + " frames (one day)");
            c.kind = ScriptCommand::Kind::Frames;
        } else if (word == "seconds") {
            in >> c.seconds;
            // NaN would slip past both range comparisons, hence the separate finite test.
            if (in.fail() || !std::isfinite(c.seconds) || c.seconds < 0 || !atEnd(in))
                return fail("'seconds' needs a duration");
            // The message spells out the limit, so it must change along with kMaxScriptSeconds.
            if (c.seconds > kMaxScriptSeconds) return fail("'seconds' runs at most 86400 seconds (one day)");
            c.kind = ScriptCommand::Kind::Seconds;
        } else if (word == "settle") {
            if (!atEnd(in)) return fail("'settle' takes nothing");
            c.kind = ScriptCommand::Kind::Settle;
        } else if (word == "screenshot") {
            in >> c.file;
            // Names are split at spaces, so one containing a space is refused.
            if (c.file.empty() || !atEnd(in)) return fail("'screenshot' needs one file name");
            c.kind = ScriptCommand::Kind::Screenshot;
        } else if (word == "state") {
            if (!atEnd(in)) return fail("'state' takes nothing");
            c.kind = ScriptCommand::Kind::State;
        } else {
            return fail("unknown command '" + shownLine(word) + "'");
        }
        commands.push_back(c);
    }
    // A script with no commands gives an empty list, not an error.
    return commands;
}
