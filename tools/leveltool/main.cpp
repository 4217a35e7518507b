// leveltool: checks, draws, makes and charts Quillmere's level files.
//   leveltool validate FILE|DIR...
//   leveltool preview FILE --out PNG [--seed N] [--resources DIR]
//   leveltool generate --levels A-B --out DIR [--seed N] [--ease FILE]
//   leveltool curve --table FILE --out DIR

#include <cstdio>
#include <string>
#include <vector>

#include "tools/leveltool/leveltool_commands.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help") {
        std::fputs(kLeveltoolUsage, args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "validate") return runValidate(rest);
    if (args[0] == "preview") return runPreview(rest);
    if (args[0] == "generate") return runGenerate(rest);
    if (args[0] == "curve") return runCurve(rest);
    std::fprintf(stderr, "leveltool: unknown command '%s'\n%s", args[0].c_str(), kLeveltoolUsage);
    return 2;
}
