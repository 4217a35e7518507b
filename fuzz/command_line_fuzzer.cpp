// The command line: the input is the arguments after the program's name,
// each ended by a NUL byte (the one byte an argument cannot hold). The
// options parseCommandLine gives hold values the program can use, a refusal
// says why, and options written back as flags parse the same again.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_support.h"

namespace {

// A NUL ends an argument rather than separating two: "a\0b" and "a\0b\0" both give a and b, while
// a lone NUL gives one empty argument. Empty input gives none.
std::vector<std::string> splitArguments(std::string_view bytes) {
    std::vector<std::string> args;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\0', at);
        if (end == std::string_view::npos) end = bytes.size();
        args.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    return args;
}

// Comparing with the floor turns away fractions such as 640.5, and NaN fails the range tests.
bool wholeSide(float side) { return side >= 1 && side <= 16384 && side == std::floor(side); }

void checkOptions(const CommandLine& cl) {
    if (cl.screen)
        fuzz::expect(wholeSide(cl.screen->width) && wholeSide(cl.screen->height),
                     "--size is 1 to 16384 whole pixels a side");
    // Zero passes too: it stands for no level given, and flagsOf leaves the flag out for it.
    fuzz::expect(cl.level >= 0 && cl.level <= 360, "--level is a level from 1 to 360");
    fuzz::expect(cl.levelFile.empty() || cl.level >= 1, "a level file plays as some level");
    for (int code : cl.cannon) fuzz::expect(code >= 0 && code <= 8, "--cannon holds colour codes 0 to 8");
    fuzz::expect(cl.scriptFile.empty() || cl.headless, "a script runs only headless");
}

// The reverse of parseCommandLine: values still at their empty or zero default are left out, so
// that parsing the result has to arrive at the same defaults.
std::vector<std::string> flagsOf(const CommandLine& cl) {
    std::vector<std::string> args;
    if (cl.headless) args.push_back("--headless");
    if (cl.fullscreen) args.push_back("--fullscreen");
    if (cl.help) args.push_back("--help");
    if (cl.version) args.push_back("--version");
    if (cl.screen) {
        args.push_back("--size");
        // The cast to long keeps decimals out of the text: 640 by 480 becomes "640x480", not
        // "640.000000x480.000000". checkOptions has already required whole sides, so nothing is
        // lost.
        args.push_back(std::to_string(long(cl.screen->width)) + "x" + std::to_string(long(cl.screen->height)));
    }
    // "--flag=value": a value that begins with "-" would read as a flag after a space.
    auto add = [&](const char* flag, const std::string& value) {
        if (!value.empty()) args.push_back(std::string(flag) + "=" + value);
    };
    add("--data-dir", cl.dataDir);
    // The seed is optional, so a given seed of 0 is still written, unlike a level of 0.
    if (cl.seed) add("--seed", std::to_string(*cl.seed));
    if (cl.level) add("--level", std::to_string(cl.level));
    add("--level-file", cl.levelFile);
    std::string codes;
    // Codes 3, 0 and 8 become "3,0,8"; no codes leave the string empty, and add then skips the
    // flag.
    for (int code : cl.cannon) codes += (codes.empty() ? "" : ",") + std::to_string(code);
    add("--cannon", codes);
    add("--script", cl.scriptFile);
    return args;
}

bool sameOptions(const CommandLine& a, const CommandLine& b) {
    // Presence is compared first, so the sizes are read only when both sides hold a screen.
    const bool sameScreen = a.screen.has_value() == b.screen.has_value() &&
                            (!a.screen || (a.screen->width == b.screen->width && a.screen->height == b.screen->height));
    return sameScreen && a.headless == b.headless && a.fullscreen == b.fullscreen && a.help == b.help &&
           a.version == b.version && a.dataDir == b.dataDir && a.seed == b.seed && a.level == b.level &&
           a.levelFile == b.levelFile && a.cannon == b.cannon && a.scriptFile == b.scriptFile;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("command_line");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parsed = parseCommandLine(splitArguments(fuzz::bytesOf(data, size)));
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        fuzz::expect(!message->empty(), "a refused command line says why");
        return 0;
    }
    const CommandLine& cl = std::get<CommandLine>(parsed);
    checkOptions(cl);
    // The round trip starts from the parsed options, not the raw arguments, so different spellings
    // of one option need not match as text; only the resulting values are compared.
    const auto again = parseCommandLine(flagsOf(cl));
    const auto* reread = std::get_if<CommandLine>(&again);
    fuzz::expect(reread != nullptr, "options written back as flags parse again");
    fuzz::expect(sameOptions(cl, *reread), "options written back as flags parse the same again");
    return 0;
}
