// Headless scripts: parseScript gives commands that can run, or a message
// naming the file and a line of it; commands written back as a script read
// the same again.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/script.h"
#include "fuzz/fuzz_support.h"

namespace {

constexpr const char* kName = "fuzz.txt";
// The longest wait a script may ask for: one day of frames.
constexpr long kDayOfSeconds = 24L * 60 * 60;
// Counts 60 frames to a second: 86,400 seconds give 5,184,000 frames.
constexpr long kDayOfFrames = kDayOfSeconds * 60;

using Kind = ScriptCommand::Kind;

// The lines std::getline finds in the text.
int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    // A last line without a newline still counts: "a\nb" gives 2, "a\n" gives 1 and an empty text
    // gives 0.
    return lines + (!text.empty() && text.back() != '\n');
}

// The checks, the writer and the comparison all ask here whether a command carries a point, so a
// new kind that has one must be added to this list.
bool hasPoint(Kind k) {
    return k == Kind::Tap || k == Kind::Down || k == Kind::Move || k == Kind::Up || k == Kind::Shoot;
}

// Accepts the form "fuzz.txt:3: reason". An empty script has no lines, so no refusal of it can
// pass.
void checkMessage(const std::string& message, int lines) {
    const std::string prefix = std::string(kName) + ":";
    fuzz::expect(message.compare(0, prefix.size(), prefix) == 0, "a refusal starts with the script's name");
    size_t at = prefix.size();
    long line = 0;
    // Stopping once the number exceeds the line count keeps a long run of digits from overflowing.
    // With 12 lines, "999" stops at 99, which the range check then turns down. No digits at all
    // leave 0, which fails too.
    while (at < message.size() && message[at] >= '0' && message[at] <= '9' && line <= lines)
        line = line * 10 + (message[at++] - '0');
    fuzz::expect(line >= 1 && line <= lines, "a refusal names a line of the script");
    fuzz::expect(message.compare(at, 2, ": ") == 0 && message.size() > at + 2, "a refusal says what is wrong");
}

void checkCommand(const ScriptCommand& c) {
    if (hasPoint(c.kind))
        fuzz::expect(std::isfinite(c.point.x) && std::isfinite(c.point.y), "a touch lies at a finite point");
    if (c.kind == Kind::Frames)
        fuzz::expect(c.frames >= 0 && c.frames <= kDayOfFrames, "a frame count runs from none to one day");
    if (c.kind == Kind::Seconds)
        fuzz::expect(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= double(kDayOfSeconds),
                     "a duration runs from none to one day");
    // written() appends this word to a string, which a null pointer would break, so this check has
    // to come first.
    if (c.kind == Kind::Key) fuzz::expect(keyWord(c.key) != nullptr, "a key command names a key it knows");
    if (c.kind == Kind::Screenshot) {
        fuzz::expect(!c.file.empty(), "a screenshot names its file");
        for (char ch : c.file)
            fuzz::expect(ch != ' ' && ch != '\t' && ch != '\n' && ch != '#', "a screenshot's file is one word");
    }
}

// Puts each command on a line of its own, so blank lines and comments of the input are not carried
// over.
std::string written(const std::vector<ScriptCommand>& commands) {
    std::string out;
    char text[96];
    for (const ScriptCommand& c : commands) {
        switch (c.kind) {
            case Kind::Tap: out += "tap"; break;
            case Kind::Down: out += "down"; break;
            case Kind::Move: out += "move"; break;
            case Kind::Up: out += "up"; break;
            case Kind::Shoot: out += "shoot"; break;
            case Kind::Key: out += std::string("key ") + keyWord(c.key); break;
            case Kind::Frames: out += "frames " + std::to_string(c.frames); break;
            case Kind::Seconds:
                // 17 significant digits bring any double back exactly; 0.1 is written as
                // 0.10000000000000001 and reads as 0.1 again.
                std::snprintf(text, sizeof text, "seconds %.17g", c.seconds);
                out += text;
                break;
            case Kind::Settle: out += "settle"; break;
            case Kind::State: out += "state"; break;
            case Kind::Screenshot: out += "screenshot " + c.file; break;
        }
        if (hasPoint(c.kind)) {
            // Nine significant digits do the same for a float.
            std::snprintf(text, sizeof text, " %.9g %.9g", double(c.point.x), double(c.point.y));
            out += text;
        }
        out += '\n';
    }
    return out;
}

bool sameCommand(const ScriptCommand& a, const ScriptCommand& b) {
    if (a.kind != b.kind) return false;
    if (hasPoint(a.kind) && !(a.point.x == b.point.x && a.point.y == b.point.y)) return false;
    return a.frames == b.frames && a.seconds == b.seconds && a.file == b.file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("script");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::bytesOf(data, size));
    const int lines = lineCount(text);
    auto parsed = parseScript(text, kName);
    // A refusal is a valid outcome: its message is checked and the input is done.
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        checkMessage(*message, lines);
        return 0;
    }
    const auto& commands = std::get<std::vector<ScriptCommand>>(parsed);
    int previous = 0;
    for (const ScriptCommand& c : commands) {
        // Strictly rising numbers starting above 0 also mean that no two commands share a line.
        fuzz::expect(c.line > previous && c.line <= lines, "commands keep the order of their lines");
        previous = c.line;
        checkCommand(c);
    }
    auto again = parseScript(written(commands), kName);
    const auto* reread = std::get_if<std::vector<ScriptCommand>>(&again);
    fuzz::expect(reread != nullptr, "commands written back read again");
    // The loop below indexes both lists by the first one's size, so the sizes must agree before it
    // runs.
    fuzz::expect(reread->size() == commands.size(), "commands written back read as many again");
    for (size_t i = 0; i < commands.size(); ++i)
        fuzz::expect(sameCommand(commands[i], (*reread)[i]), "commands written back read the same again");
    return 0;
}
