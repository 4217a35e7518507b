// leveltool generate: level files from the planet recipes, seeded, with the
// ease that calibration gave the levels that were too hard (ease.tsv).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/levelkit/level_generator.h"
#include "tools/leveltool/leveltool_commands.h"
#include "tools/leveltool/tool_args.h"

int runGenerate(const std::vector<std::string>& args) {
    ToolArgs a = parseToolArgs(args, {"levels", "out", "seed", "ease"});
    const auto [first, last] = a.range("levels", {1, 360}, 1, 360);
    const long seed = a.number("seed", levels::kLevelSeed);
    const auto out = a.option("out");
    if (a.error.empty() && !out) a.error = "--out needs the folder to write to";
    if (!a.error.empty() || !a.words.empty()) {
        std::fprintf(stderr, "leveltool generate: %s\n", a.error.empty() ? "unexpected words" : a.error.c_str());
        return 2;
    }
    levels::EaseTable ease;
    const std::string easeFile = a.option("ease").value_or(*out + "/ease.tsv");
    if (std::ifstream in(easeFile, std::ios::binary); in) {
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = levels::parseEaseTable(text.str());
        if (auto* error = std::get_if<std::string>(&parsed)) {
            std::fprintf(stderr, "leveltool generate: %s: %s\n", easeFile.c_str(), error->c_str());
            return 1;
        }
        ease = std::get<levels::EaseTable>(parsed);
    } else if (a.option("ease")) {
        std::fprintf(stderr, "leveltool generate: %s cannot be read\n", easeFile.c_str());
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(*out, ec);
    int types[4] = {};
    for (int n = first; n <= last; ++n) {
        const auto it = ease.find(n);
        const levels::LevelRecipe recipe = levels::recipeFor(n, it == ease.end() ? 0 : it->second);
        const levels::LevelFile level = levels::generateLevel(recipe, uint32_t(seed));
        std::string error;
        if (!levels::saveLevelFile(level, *out + "/" + levels::levelFileName(n), error)) {
            std::fprintf(stderr, "leveltool generate: %s\n", error.c_str());
            return 1;
        }
        ++types[level.type];
    }
    std::printf("wrote levels %d-%d into %s (seed %ld): %d clear the top, %d free the bunnies, %d rotating\n", first,
                last, out->c_str(), seed, types[1], types[2], types[3]);
    return 0;
}
